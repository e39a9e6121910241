/*
 * Gives a table view its row selection, keyboard and header behaviour in one call.
 */
#include "tables.h"

#include <QHeaderView>
#include <QTableView>

void Prepare_Table_Lignes(QTableView* v, int marge) {
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setTabKeyNavigation(false);
    v->verticalHeader()->setVisible(false);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high with marge 4 gives rows of 20. Measured once: set the view's font
    // beforehand.
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + marge);
    v->horizontalHeader()->setStretchLastSection(true);
}
