#pragma once

class QComboBox;

// An editable drop-down box whose text is what the user typed: no
// completion, and an item of its list is never put in its place when the
// text spells it in other capitals or the focus leaves the box. Picking an
// item from the list still chooses it.
void Prepare_Boite_Libre(QComboBox* boite);
