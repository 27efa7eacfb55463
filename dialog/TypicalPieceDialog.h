// The Typical Piece dialog (View > Typical Piece At...): the x whose piece View > Typical Piece
// shows (model/TypicalPiece.h), typed as a decimal number within the region's interval.
#pragma once

#include "platform/Win32.h"

// Runs the modal dialog over the owner, opening on the x of the piece shown now. OK takes a
// number within the interval into viewSettings.typicalPieceX and answers true (any other text
// keeps the dialog open with the reason on its message line); Cancel answers false and changes
// nothing.
bool RunTypicalPieceDialog(HWND owner);

INT_PTR TypicalPieceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
