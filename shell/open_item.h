// Opening or saving the selected entry: a double click (left opens, right
// saves), Enter and Ctrl+Enter in the list, View Item and Save As.
#pragma once

// x is the client x of the double click: left of the type icon, on a
// Gopher+ entry, it asks for the entry's attributes or views instead.
void OpenSelectedItem(bool save, int x);
