/*
 * Takes a point halfway down the row in client coordinates, then converts it in place to screen
 * coordinates.
 */
#include "tests/support/list_row_point.h"

#include "platform/user/user.h"
#include "shell/shell_state.h"
#include "views/view_state.h"

win::POINT ListRowPoint(int row) {
    win::POINT point{View.TypeIconX + 60,
                     View.TopMargin + row * View.RowHeight + View.RowHeight / 2};
    win::ClientToScreen(Shell.MainWindow, &point);
    return point;
}
