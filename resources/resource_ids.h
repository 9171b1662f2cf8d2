// The program's one table of ids. The code includes it and
// resources/tunnelix.rc reads it with #include, so each number is written
// here once and both name it alike. The resource compiler reads only the
// constants below (platform/resources/script_symbols.h): a new dialog adds
// its dialog id, controls and help context as one more group of them.
#pragma once

#include "platform/base/types.h"

// Every dialog's help button: an icon control showing kHelpButtonIcon.
inline constexpr int kHelpButtonId = 1025;

// ---- Commands of the menu bar, the accelerators and the back button ----
enum CommandId : win::UINT {
    kCmdAttributeInfo = 138,
    kCmdSaveBookmarks = 300,
    kCmdCopy = 301,
    kCmdCut = 302,
    kCmdPaste = 303,
    kCmdExit = 304,
    kCmdNewGopher = 305,
    kCmdSaveAs = 306,
    kCmdViewItem = 307,
    kCmdAlternateViews = 308,
    kCmdAbout = 309,
    kCmdCancel = 310,
    kCmdConfiguration = 311,
    kCmdDescriptorBox = 312,
    kCmdFont = 313,
    kCmdAddBookmark = 314,
    kCmdBookmarkList = 315,
    kCmdPreviousSite = 316,
    kCmdHelpContents = 400,
    kCmdHelpNavigating = 401,
    kCmdHelpGopherPlus = 402,
    kCmdHelpWhatsNew = 403,
    // F1: the same id as the dialogs' help button, whose click it stands for.
    kCmdHelpOnContext = kHelpButtonId,
};

// ---- The menu bar and the accelerators ---------------------------------
inline constexpr int kMenuResource = 505;
inline constexpr int kAcceleratorResource = 504;

// Positions of the pop-ups in the menu bar.
enum MenuPosition : int {
    kFileMenu = 0,
    kEditMenu = 1,
    kOptionsMenu = 2,
    kBookmarksMenu = 3,
    kRecentMenu = 4,
    kHelpMenu = 5,
};

// Positions of entries in the File pop-up (separators count).
inline constexpr int kAlternateViewsEntry = 4;
inline constexpr int kAttributeInfoEntry = 5;

// Where the generated entries start in the Bookmarks and Recent pop-ups:
// after their fixed entries and separator.
inline constexpr int kFirstBookmarkPosition = 3;
inline constexpr int kFirstRecentPagePosition = 2;

// The Bookmarks and Recent pop-ups both number their generated entries from here.
inline constexpr win::UINT kFirstGeneratedEntry = 4;

// ---- Icons ---------------------------------------------------------------
inline constexpr int kBackButtonIcon = 200;
inline constexpr int kBackButtonPressedIcon = 201;
inline constexpr int kProgramIcon = 202;
inline constexpr int kDescriptorButtonIcon = 203;
inline constexpr int kHelpButtonPressedIcon = 204;
inline constexpr int kHelpButtonIcon = 205;
inline constexpr int kGopherPlusMarkerDialogIcon = 206;
inline constexpr int kGopherPlusMarkerIcon = 207;

// One per row of the item type table, in its order: row i has icon
// kFirstItemTypeIcon + i.
inline constexpr int kTextFileIcon = 250;
inline constexpr int kDirectoryIcon = 251;
inline constexpr int kCsoPhoneBookIcon = 252;
inline constexpr int kErrorIcon = 253;
inline constexpr int kBinhexIcon = 254;
inline constexpr int kDosBinaryIcon = 255;
inline constexpr int kUuencodedIcon = 256;
inline constexpr int kIndexSearchIcon = 257;
inline constexpr int kTelnetIcon = 258;
inline constexpr int kBinaryFileIcon = 259;
inline constexpr int kGifPictureIcon = 260;
inline constexpr int kImageIcon = 261;
inline constexpr int kSoundIcon = 262;
inline constexpr int kMovieIcon = 263;
inline constexpr int kTn3270Icon = 264;
inline constexpr int kInlineTextIcon = 265;
inline constexpr int kHtmlIcon = 266;
inline constexpr int kMimeIcon = 267;
inline constexpr int kUnsupportedIcon = 268;
inline constexpr int kFirstItemTypeIcon = kTextFileIcon;

// A directory on another host than the page's.
inline constexpr int kDirectoryElsewhereIcon = 299;

// ---- Cursors and the bitmap ----------------------------------------------
// The busy cursor's frames follow each other.
inline constexpr int kBusyCursorFrame1 = 3000;
inline constexpr int kBusyCursorFrame2 = 3001;
inline constexpr int kBusyCursorFrame3 = 3002;
inline constexpr int kBusyCursorFrame4 = 3003;
inline constexpr int kBusyCursorFrame5 = 3004;

inline constexpr int kAboutBitmap = 100;

// ---- Dialogs and their controls ------------------------------------------
// Controls that two dialogs give the same id: an item's host, port and
// selector, and a Browse button.
inline constexpr int kHostField = 1026;
inline constexpr int kPortField = 1036;
inline constexpr int kSelectorField = 1041;
inline constexpr int kBrowseButton = 1008;

inline constexpr int kAboutDialog = 100;
inline constexpr int kAboutVersionField = 1023;

inline constexpr int kNewGopherDialog = 103;
inline constexpr int kNewGopherAddressField = 1042;
inline constexpr int kNewGopherDescriptionField = 1043;
inline constexpr int kNewGopherPortField = 1044;

inline constexpr int kTelnetDialog = 109;
inline constexpr int kTelnetLoginField = 1027;

inline constexpr int kBookmarksDialog = 101;
inline constexpr int kBookmarkListBox = 1007;
inline constexpr int kGoToButton = 1024;
inline constexpr int kAddButton = 1000;
inline constexpr int kModifyButton = 1031;
inline constexpr int kDeleteButton = 1014;
inline constexpr int kMoveUpButton = 1046;
inline constexpr int kMoveDownButton = 1016;
// Its "&Help" push button takes the help button's id.
inline constexpr int kBookmarksHelpButton = kHelpButtonId;
// The details of the bookmark in hand.
inline constexpr int kBookmarkNameField = 1033;
inline constexpr int kBookmarkTypeBox = 1022;
inline constexpr int kBookmarkHostField = kHostField;
inline constexpr int kBookmarkPortField = kPortField;
inline constexpr int kBookmarkSelectorField = kSelectorField;

inline constexpr int kConfigurationDialog = 102;
inline constexpr int kConfigDeleteButton = 1002;
inline constexpr int kConfigEditButton = 1003;
inline constexpr int kConfigAssociationList = 1005;
inline constexpr int kConfigNewButton = 1006;
inline constexpr int kConfigBrowseButton = kBrowseButton;
inline constexpr int kConfigDescriptionField = 1010;
inline constexpr int kConfigDirectoryField = 1011;
inline constexpr int kConfigPortField = 1012;
inline constexpr int kConfigAddressField = 1013;
inline constexpr int kConfigLinksBox = 1015;
inline constexpr int kConfigConnectBox = 1045;
// Its "&Help" push button takes the help button's id.
inline constexpr int kConfigHelpButton = kHelpButtonId;

inline constexpr int kAssociationDialog = 107;
inline constexpr int kAssociationApplicationField = 1004;
inline constexpr int kAssociationBrowseButton = kBrowseButton;
inline constexpr int kAssociationExecuteBox = 1017;
inline constexpr int kAssociationExtensionField = 1018;
inline constexpr int kAssociationTypeBox = 1028;

// The search words of an index search and a phone book's quick query take
// the same field id.
inline constexpr int kSearchStringField = 1037;

inline constexpr int kSearchDialog = 108;
inline constexpr int kSearchWordsField = kSearchStringField;

inline constexpr int kCsoQueryDialog = 105;
inline constexpr int kCsoQueryNameField = kSearchStringField;
// Also the dialog's result when the full lookup form is wanted.
inline constexpr int kCsoQueryMoreButton = 1032;

inline constexpr int kCsoLookupDialog = 104;
inline constexpr int kLookupAndBox = 1001;
inline constexpr int kLookupDefaultFieldsButton = 1009;
inline constexpr int kLookupFirstField = 1019;
inline constexpr int kLookupSecondField = 1020;
inline constexpr int kLookupReturnedFields = 1021;
inline constexpr int kLookupFirstMatch = 1034;
inline constexpr int kLookupSecondMatch = 1035;
inline constexpr int kLookupFirstValue = 1038;
inline constexpr int kLookupSecondValue = 1039;
inline constexpr int kLookupSelectedFieldsButton = 1040;

inline constexpr int kAttributeInfoDialog = 600;
inline constexpr int kAttributeInfoField = 1101;
inline constexpr int kAttributeAdminField = 1102;
inline constexpr int kAttributeViewsField = 1103;
inline constexpr int kAttributeAbstractField = 1104;

inline constexpr int kAlternateViewsDialog = 601;
// The list of views takes the id of the attribute dialog's views field.
inline constexpr int kAlternateViewsList = kAttributeViewsField;
inline constexpr int kRetrieveViewButton = 1110;

inline constexpr int kDescriptorBoxDialog = 106;
inline constexpr int kDescriptorTypeField = 1029;
inline constexpr int kDescriptorTypeNameField = 1030;
inline constexpr int kDescriptorHostField = kHostField;
inline constexpr int kDescriptorPortField = kPortField;
inline constexpr int kDescriptorSelectorField = kSelectorField;
inline constexpr int kDescriptorGopherPlusMarker = 1047;

// ---- Help contexts -------------------------------------------------------
inline constexpr win::DWORD kHelpWhatsNew = 100;
inline constexpr win::DWORD kHelpContents = 101;
inline constexpr win::DWORD kHelpGopherPlus = 102;
inline constexpr win::DWORD kHelpNavigating = 103;
// Saving files and their associations: a common dialog's Help button, and
// the Configuration dialog's once its associations were used.
inline constexpr win::DWORD kHelpSavingFiles = 104;
// After a click in the Gopher+ marker column.
inline constexpr win::DWORD kMarkerHelpContext = 105;
inline constexpr win::DWORD kConfigurationHelpContext = 1000;
inline constexpr win::DWORD kAssociationHelpContext = 1001;
inline constexpr win::DWORD kNewGopherHelpContext = 1002;
inline constexpr win::DWORD kBookmarksHelpContext = 1003;
inline constexpr win::DWORD kSearchHelpContext = 1004;
inline constexpr win::DWORD kCsoQueryHelpContext = 1005;
inline constexpr win::DWORD kCsoLookupHelpContext = 1006;
inline constexpr win::DWORD kDescriptorHelpContext = 1007;
inline constexpr win::DWORD kTelnetHelpContext = 1008;
inline constexpr win::DWORD kAttributeInfoHelpContext = 1009;
inline constexpr win::DWORD kAlternateViewsHelpContext = 1010;

// ---- Strings -------------------------------------------------------------
// The Bookmarks pop-up's first entry, without and with Ctrl held.
inline constexpr win::UINT kAddBookmarkText = 1;
inline constexpr win::UINT kAddPageBookmarkText = 2;
// A settings or bookmark file could not be written: its path, then the reason.
inline constexpr win::UINT kStringSaveFailed = 42;

// The status texts; the engine and the shell show them through SBM_SETSTATUS.
enum StatusId : win::WORD {
    kStatusBookmarkAdded = 16,
    kStatusBlank = 17,
    kStatusIdleBanner = 18,
    kStatusIdleBannerMinimised = 19,
    kStatusConnecting = 20,
    kStatusPreviousConnection = 21,
    kStatusLaunchFailed = 22,
    kStatusCaptureFileError = 23,
    kStatusNoApplication = 24,
    kStatusCannotConnect = 25,
    kStatusHostNotFound = 26,
    kStatusWinsockFailed = 27,
    kStatusNoSocket = 28,
    kStatusNoConnection = 29,
    kStatusNotImplemented = 30,
    kStatusReceiveComplete = 31,
    kStatusReceiving = 32,
    kStatusReceivingBytes = 33,
    kStatusCanceled = 34,
    kStatusResolving = 35,
    kStatusTooManyItems = 36,
    kStatusNoData = 37,
    kStatusItemNotAvailable = 38,
    kStatusLoadTooHigh = 39,
    kStatusItemMoved = 40,
    kStatusNotGopherPlus = 41,
    kStatusLineBreakRefused = 43,
    kStatusDataIncomplete = 44,
    kStatusDiskFull = 45,
    kStatusCaptureWriteFailed = 46,
};

// ---- Private messages ------------------------------------------------------
// To the status bar: wParam a string-table id, lParam a byte count or 0.
inline constexpr win::UINT SBM_SETSTATUS = 5001;
// To the descriptor box: place it under the main window again.
inline constexpr win::UINT DBM_DOCK = 5000;

// High word of the lParam of the WM_SETCURSOR the engine sends to the main
// window while data arrives; the low word is kBusyCursorMarker.
inline constexpr win::WORD kBusyCursorNextFrame = 500;
inline constexpr win::WORD kBusyCursorRestart = 501;
inline constexpr win::WORD kBusyCursorArrow = 502;
inline constexpr win::WORD kBusyCursorMarker = 0xFFFF;
