// The search dialog that asks for the words of an index search. It opens
// with DialogText as its caption and leaves the words there.
#pragma once

// 1 when the user chose "Search" (the words are in DialogText), 2 when the
// search was cancelled, -1 when the dialog could not be shown (it has then
// reported why).
int AskSearchWords();
