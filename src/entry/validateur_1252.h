#pragma once
#include <QValidator>

// Refuses any typed or pasted character that the data files cannot hold, so
// that a field never costs a column in the log line.
class Validateur_1252 final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int& position) const override;
};
