#pragma once

class QLabel;
class QLineEdit;

// The layout's label rectangles were measured with a Tahoma of larger vertical metrics than
// the one drawn here (Wine's), which would put every label's text a few pixels too high. The
// rectangle is kept and the text moved down inside it.

// Gives `label` the height `height` and draws its text with the baseline `baseline` pixels
// below the label's top.
void PlaceLabelText(QLabel& label, int height, int baseline);

// The row below the lowest pixel of `label`'s text, counted from the label's top, when its
// baseline is `baseline` pixels below that top: where a descender ends.
int LabelTextBottom(const QLabel& label, int baseline);

// The baseline of `edit`'s text, in its parent's coordinates, as QLineEdit draws it:
// centred in the box's contents.
int EditTextBaseline(const QLineEdit& edit);
