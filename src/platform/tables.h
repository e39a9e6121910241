#pragma once
class QTableView;

// A table read a row at a time: whole rows selected one at a time, no
// editing, Tab leaving it, no row numbers, rows of one height (the font's and
// `marge` pixels: a long table lays out only the rows in view), the last
// column taking what room is left.
void Prepare_Table_Lignes(QTableView* v, int marge = 4);
