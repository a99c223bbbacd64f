#pragma once
// The print settings: the hub "Ustawienia drukowania" and its four option windows
// ("Opcje druków" TeOpcjeDruku, "Opcje faktur" TeOpcjeFaktur, the transfers' TeOpcjePrzelewow,
// "Numeracja dokumentów" TeOpcjeNumeracji). Each option window shows the options in memory
// (print/opcje.h) and, on "Ustaw opcje!", copies its controls back and saves its section.
#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QSpinBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class QFormLayout;
class TqorColorButton;

namespace qor::druk {

// The hub; true when one of its option windows was confirmed.
bool UstawieniaDrukowania();
// The option windows, each true when closed with "Ustaw opcje!".
bool PokazOpcjeDruku();
bool PokazOpcjeFaktur();
bool PokazOpcjePrzelewow();
bool PokazOpcjeNumeracji();

// The common part of the option windows: pages, "Ustaw opcje!" (result 1) and "Anuluj".
class TeOknoOpcji : public QDialog {
    Q_OBJECT
public:
    explicit TeOknoOpcji(const QString& tytul, QWidget* parent = nullptr);
    // Copies the controls into memory (errors swallowed) and saves the window's section.
    void UstawOpcje();
    TqorColorButton* bUstaw = nullptr;
    TqorColorButton* bAnuluj = nullptr;

protected:
    QFormLayout* strona(const QString& nazwa);
    // Controls bound to a value in memory: shown on creation, copied back by UstawOpcje.
    void dodaj(std::function<void()> pokaz, std::function<void()> ustaw);
    QCheckBox* pole(QFormLayout* f, const QString& napis, bool& wartosc, const QString& nazwa = QString());
    QSpinBox* liczba(QFormLayout* f, const QString& napis, int& wartosc, int od, int do_, const QString& nazwa = QString(),
                     const QString& przyrostek = QString());
    virtual void zapiszSekcje() = 0;
    QTabWidget* strony_ = nullptr;

private:
    QList<std::function<void()>> ustaw_;
};

class TeOpcjeDruku : public TeOknoOpcji {
    Q_OBJECT
public:
    explicit TeOpcjeDruku(QWidget* parent = nullptr);
    QLabel* lbWzorTytulu = nullptr;
    QLabel* lbWzorTekstu = nullptr;
    QLabel* lbWzorOpisu = nullptr;

protected:
    void zapiszSekcje() override;
};

class TeOpcjeFaktur : public TeOknoOpcji {
    Q_OBJECT
public:
    explicit TeOpcjeFaktur(QWidget* parent = nullptr);

protected:
    void zapiszSekcje() override;
};

class TeOpcjePrzelewow : public TeOknoOpcji {
    Q_OBJECT
public:
    explicit TeOpcjePrzelewow(QWidget* parent = nullptr);
    TqorColorButton* bArkuszTestowy = nullptr;

protected:
    void zapiszSekcje() override;
};

class TeOpcjeNumeracji : public TeOknoOpcji {
    Q_OBJECT
public:
    explicit TeOpcjeNumeracji(QWidget* parent = nullptr);
    // The "numer na wydruku:" texts, one per document kind.
    QList<QLabel*> numery;

protected:
    void zapiszSekcje() override;
};

class TeUstawieniaDrukowania : public QDialog {
    Q_OBJECT
public:
    explicit TeUstawieniaDrukowania(QWidget* parent = nullptr);
    TqorColorButton* bPrzelewy = nullptr;
    TqorColorButton* bFaktury = nullptr;
    TqorColorButton* bInne = nullptr;
    TqorColorButton* bNumeracja = nullptr;
    TqorColorButton* bZapiszWszystko = nullptr;
    bool potwierdzono = false;
    // The option windows the buttons open (tests replace them).
    static std::function<bool(int)>& Otworz(); // 0 transfers, 1 invoices, 2 other prints, 3 numbering
};

} // namespace qor::druk
