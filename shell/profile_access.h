// Small helpers over the profile calls, shared by the settings and the
// bookmark files: values as std::string, read widths as the file layouts give them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string ReadProfileText(const char* file, const char* section, const char* key,
                            const char* fallback, int width);
int ReadProfileInt(const char* file, const char* section, const char* key, int fallback);
// Only the exact text "TRUE" is true.
int ReadProfileSwitch(const char* file, const char* section, const char* key);
void WriteProfileText(const char* file, const char* section, const char* key,
                      std::string_view value);
void WriteProfileInt(const char* file, const char* section, const char* key, int value);
void WriteProfileSwitch(const char* file, const char* section, const char* key, int on);
// The file reaches the disk: 0, or the errno of the failure (the layer
// logs it too; the old file stays as it was).
int FlushProfileFile(const char* file);

// Temporary files that a save killed part-way left beside the file are removed.
void RemoveAbandonedSaves(const char* file);

// Every key of the section, in file order.
std::vector<std::string> ReadProfileKeyNames(const char* file, const char* section);

// "Extension" and 3 give "Extension3".
std::string NumberedKey(const char* word, int number);

// A count key read from the file, kept to what the 16-bit original could
// hold, so a corrupt count cannot make the reader loop for ever.
int ReadProfileCount(const char* file, const char* section, const char* key);

// Leading blanks, an optional sign, then digits up to the first non-digit; 0 when there are none.
int LeadingNumber(std::string_view text);
