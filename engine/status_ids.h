// String-table ids of the status texts the engine shows.
#pragma once

#include "platform/base/types.h"

// Numbers the texts that engine code passes to ShowStatus, which hands the id on to the UI. The
// values index the string table and have gaps, so renumbering one here without its table entry
// would show another text or none.
enum StatusId : win::WORD {
    kStatusBookmarkAdded = 16,
    kStatusIdleBanner = 18,
    kStatusConnecting = 20,
    kStatusPreviousConnection = 21,
    kStatusLaunchFailed = 22,
    kStatusCaptureFileError = 23,
    kStatusCannotConnect = 25,
    kStatusHostNotFound = 26,
    kStatusWinsockFailed = 27,
    kStatusNoSocket = 28,
    kStatusNoConnection = 29,
    kStatusNotImplemented = 30,
    kStatusReceiveComplete = 31,
    kStatusReceiving = 32,
    kStatusCanceled = 34,
    kStatusResolving = 35,
    kStatusNoData = 37,
    kStatusItemNotAvailable = 38,
    kStatusNotGopherPlus = 41,
    kStatusLineBreakRefused = 43,
    kStatusDataIncomplete = 44,
    kStatusDiskFull = 45,
    kStatusCaptureWriteFailed = 46,
};
