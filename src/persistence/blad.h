#pragma once
// Errors meant for the user: exceptions carrying a Polish message text.
#include <QString>
#include <stdexcept>

namespace qor {

class Blad : public std::runtime_error {
public:
    explicit Blad(const QString& tekst) : std::runtime_error(tekst.toStdString()), tekst_(tekst) {}
    const QString& tekst() const { return tekst_; }

private:
    QString tekst_;
};

} // namespace qor
