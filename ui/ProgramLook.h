#pragma once
// The program's widget style, set once for the whole application before its
// first window is made.

namespace brivanto {

// The classic look of the desktop the windows were designed on: sunken boxes
// and raised buttons drawn with plain lines. Its text boxes paint their whole
// rectangle, which lets the main window repaint a box alone, without what
// lies beneath it. Returns false when the style is not available.
bool useProgramLook();

} // namespace brivanto
