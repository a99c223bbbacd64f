#pragma once
// The one seam between the program and its user.
//
// Everything the program asks or tells the user (messages and questions of the warning dialog,
// the input box, the pick dialogs, message lists) is a `Zapytanie` of some kind handed to the
// current `Odpowiadacz`. In the program the responder shows the real Qt dialog registered for
// that kind; in tests a scripted responder answers from a script and records every request.
//
// Kinds in use (each owner documents its fields):
//   "uwaga"          the warning dialog; answer: int 1 (OK/Tak) or 2 (Anuluj/Nie)
//   "wprowadzTekst"  the input box; answer: QString, or an invalid QVariant for "cancel"
//   "wybierzZListy"  a pick dialog; answer: int index (-1 cancel)
//   "listaKomunikatow" the message list (fields in ui/qorMessageListBox.h); answer: bool (OK)
// A kind nobody registered is answered with an invalid QVariant (and, for "uwaga", with 1).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace qor {

struct Zapytanie {
    QString rodzaj;
    QVariantMap pola;
    QVariant pole(const QString& nazwa) const { return pola.value(nazwa); }
};

class Odpowiadacz {
public:
    virtual ~Odpowiadacz() = default;
    virtual QVariant odpowiedz(const Zapytanie& z) = 0;
};

// The responder in charge now (never null). Setting nullptr restores the program's own.
Odpowiadacz* odpowiadacz();
void ustawOdpowiadacz(Odpowiadacz* o);
QVariant zapytaj(const Zapytanie& z);

// Real windows of the program register here, one function per kind.
using OknoDialogowe = std::function<QVariant(const Zapytanie&)>;
void zarejestrujOkno(const QString& rodzaj, OknoDialogowe okno);
bool jestOkno(const QString& rodzaj);

// A responder that answers from a script and records every request.
// Answers are taken in order; an answer may be limited to one kind. When the script has
// nothing left for a kind, the default answer for that kind is given (for "uwaga": 1).
class OdpowiadaczSkryptowy : public Odpowiadacz {
public:
    QVariant odpowiedz(const Zapytanie& z) override;

    void dodaj(const QVariant& odpowiedz, const QString& rodzaj = QString());
    void ustawDomyslna(const QString& rodzaj, const QVariant& odpowiedz);
    void wyczysc();

    // How many requests are kept (the latest ones); -1 (the default, for tests) keeps every one.
    // A responder that answers for a whole run keeps a few, so its memory stays bounded.
    void ustawLimitZapytan(qsizetype limit);
    // Every request answered, also those no longer kept.
    qint64 liczbaZapytan() const { return liczba_; }

    const QList<Zapytanie>& zapytania() const { return zapytania_; }
    QList<Zapytanie> zapytania(const QString& rodzaj) const;
    // Texts of all recorded "uwaga" requests (heading and details as given by the caller).
    QStringList komunikaty() const;

private:
    struct Pozycja {
        QString rodzaj;
        QVariant odpowiedz;
    };
    QList<Pozycja> skrypt_;
    QVariantMap domyslne_;
    QList<Zapytanie> zapytania_;
    qsizetype limit_ = -1;
    qint64 liczba_ = 0;
};

// When the environment variable QOR_ODPOWIEDZI is set (a switch for automated runs, never on by
// default), the program answers every question with a scripted responder: its value "tak"
// answers OK/Tak, "nie" answers Anuluj/Nie. The requests are appended to the file named by
// QOR_ODPOWIEDZI_LOG when set; only the last kZapytaniaSrodowiska stay in memory. Returns true when
// it was switched on.
inline constexpr qsizetype kZapytaniaSrodowiska = 32;
bool wlaczOdpowiadaczZeSrodowiska();

} // namespace qor
