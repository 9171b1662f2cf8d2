// The reason the last common dialog call returned FALSE, which
// CommDlgExtendedError reports.
#pragma once

#include "platform/base/types.h"

namespace win::commdlg {

void SetExtendedError(DWORD error);

}  // namespace win::commdlg
