#include "boite_libre.h"

#include <QComboBox>
#include <QLineEdit>

void Prepare_Boite_Libre(QComboBox* boite) {
    boite->setEditable(true);
    boite->setInsertPolicy(QComboBox::NoInsert);
    boite->setCompleter(nullptr);
    // The box looks its text up in the list, case aside, when editing ends
    // (Enter, or the focus leaving it) and selects what it finds.
    QObject::disconnect(boite->lineEdit(), &QLineEdit::editingFinished, boite, nullptr);
}
