#pragma once
// What the wizard's screenshots are checked for: the step list's marks, the
// icons of toolkit buttons and toolbar commands, browse buttons beside their
// edits, the step caption and nothing left black. The colours looked for are
// read from the program's own resources, linked into the test program.
#include <windows.h>

#include "WindowCapture.h"

namespace wizardlook {

// The colour most pixels of the image show: of an icon resource its opaque
// pixels, of a step mark (bitmap 133, 16 pixels each) those that are not the
// magenta key.
COLORREF IconColor(UINT nIconId);
COLORREF StepMarkColor(int nImage);

// The child's window rectangle in the client coordinates of the window captured.
RECT RectIn(HWND captured, HWND child);

// Step list of a step view whose client area lies at origin in the shot: the
// current step has mark 46, earlier ones mark 53, later ones none (current 4:
// all are done).
void ExpectStepList(const testsupport::WindowCapture& shot, POINT origin, int nCurrent);
// The button is shown and the main colour of its icon is drawn on it.
void ExpectButtonIcon(const testsupport::WindowCapture& shot, HWND captured, HWND button, UINT nIconId);
// Each command icon of the image manager shows on the toolbar, faded as
// the frame's theme draws idle icons.
void ExpectToolbarIcons(const testsupport::WindowCapture& shot, HWND captured, HWND toolbar);
// The browse button after the edit shows, beside it, with its caption drawn.
void ExpectBrowseButton(const testsupport::WindowCapture& shot, HWND captured, HWND edit);
// The caption of step 3: its pale ground with text in red.
void ExpectStepCaption(const testsupport::WindowCapture& shot, const RECT& caption);
// No more than the share of the shot (a fiftieth by default) is black: nothing
// was left unpainted.
void ExpectNothingBlack(const testsupport::WindowCapture& shot, int nShareDivisor = 50);

} // namespace wizardlook
