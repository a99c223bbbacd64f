#include "map/lista_wyboru.h"

#include "map/podrecznik.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QShortcut>
#include <QHash>
#include <QLabel>
#include <QSize>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "map/model/szukanie.h"
#include "persistence/okna.h"
#include "persistence/porownanie.h"

namespace qor::mapa {

TListaWyboru::TListaWyboru(const QString& nazwa, const QString& tytul, const QString& ok, const QString& anuluj, bool posortowana)
    : Nazwa(nazwa),
      Tytul(tytul),
      Ok(ok),
      Anuluj(anuluj),
      Posortowana(posortowana)
{
}

void TListaWyboru::Clear()
{
    pozycje_.clear();
    ItemIndex = -1;
}

void TListaWyboru::Add(const QString& tekst, ObiektMapy obiekt) { pozycje_.append({tekst, obiekt}); }

QList<TListaWyboru::Pozycja> TListaWyboru::pokazane() const
{
    QList<Pozycja> p = pozycje_;
    if (Posortowana)
        std::stable_sort(p.begin(), p.end(), [](const Pozycja& a, const Pozycja& b) { return PorownajBezWielkosci(a.tekst, b.tekst) < 0; });
    return p;
}

QStringList TListaWyboru::Teksty() const
{
    QStringList t;
    for (const Pozycja& p : pokazane()) t << p.tekst;
    return t;
}

ObiektMapy TListaWyboru::Obiekt(int indeks) const
{
    if (indeks < 0 || indeks >= pozycje_.size()) return {};
    return Posortowana ? pokazane().at(indeks).obiekt : pozycje_.at(indeks).obiekt;
}

QHash<QString, QSize>& OstatnieRozmiary()
{
    static QHash<QString, QSize> r;
    return r;
}

bool TListaWyboru::Execute()
{
    ZarejestrujOknoListyWyboru();
    const QVariant v = zapytaj({QString::fromLatin1(RodzajListaWyboru),
                                {{QStringLiteral("tytul"), Tytul},
                                 {QStringLiteral("ok"), Ok},
                                 {QStringLiteral("anuluj"), Anuluj},
                                 {QStringLiteral("pozycje"), Teksty()},
                                 {QStringLiteral("indeks"), ItemIndex},
                                 {QStringLiteral("szerokosc"), Szerokosc},
                                 {QStringLiteral("wysokosc"), Wysokosc},
                                 {QStringLiteral("nazwa"), Nazwa},
                                 {QStringLiteral("naglowek"), Naglowek},
                                 {QStringLiteral("filtr"), Filtr}}});
    // The dialog may have been resized: the list keeps the size (the window stores it).
    if (const QSize r = OstatnieRozmiary().take(Nazwa); r.isValid()) {
        Szerokosc = r.width();
        Wysokosc = r.height();
    }
    bool ok = false;
    const int i = v.isValid() ? v.toInt(&ok) : -1;
    if (!ok || i < 0 || i >= Count()) return false;
    ItemIndex = i;
    return true;
}

void ZarejestrujOknoListyWyboru()
{
    if (jestOkno(QString::fromLatin1(RodzajListaWyboru))) return;
    zarejestrujOkno(QString::fromLatin1(RodzajListaWyboru), [](const Zapytanie& z) -> QVariant {
        QDialog d(QApplication::activeWindow());
        d.setObjectName(z.pole(QStringLiteral("nazwa")).toString());
        d.setWindowTitle(z.pole(QStringLiteral("tytul")).toString());
        // Resizable; the size the user leaves it at is what the list asks for next time.
        d.setSizeGripEnabled(true);
        d.setMinimumSize(200, 150);
        d.resize(z.pole(QStringLiteral("szerokosc")).toInt(), z.pole(QStringLiteral("wysokosc")).toInt());
        auto* uklad = new QVBoxLayout(&d);
        const QString naglowek = z.pole(QStringLiteral("naglowek")).toString();
        if (!naglowek.isEmpty()) {
            auto* l = new QLabel(naglowek, &d);
            l->setObjectName(QStringLiteral("lbNaglowek"));
            l->setWordWrap(true);
            uklad->addWidget(l);
        }
        auto* lista = new QListWidget(&d);
        lista->setObjectName(QStringLiteral("lbPozycje"));
        lista->setAccessibleName(z.pole(QStringLiteral("tytul")).toString());
        const QStringList pozycje = z.pole(QStringLiteral("pozycje")).toStringList();
        lista->addItems(pozycje);
        if (z.pole(QStringLiteral("filtr")).toBool()) {
            auto* filtr = new QLineEdit(&d);
            filtr->setObjectName(QStringLiteral("eFiltr"));
            filtr->setPlaceholderText(QStringLiteral("Filtr: wpisz część nazwy"));
            filtr->setAccessibleName(QStringLiteral("Filtr listy"));
            filtr->setClearButtonEnabled(true);
            uklad->addWidget(filtr);
            QStringList klucze;
            klucze.reserve(pozycje.size());
            for (const QString& p : pozycje) klucze << KluczSzukania(p);
            QObject::connect(filtr, &QLineEdit::textChanged, lista, [lista, klucze](const QString& t) {
                const QString k = KluczSzukania(t.trimmed());
                for (int i = 0; i < lista->count(); ++i) lista->setRowHidden(i, !k.isEmpty() && !klucze.at(i).contains(k));
                // The highlighted line stays one that can be seen.
                if (lista->currentRow() >= 0 && lista->isRowHidden(lista->currentRow())) lista->setCurrentRow(-1);
            });
            filtr->setFocus();
        }
        const int start = z.pole(QStringLiteral("indeks")).toInt();
        if (start >= 0 && start < lista->count()) lista->setCurrentRow(start);
        uklad->addWidget(lista);
        auto* przyciski = new QDialogButtonBox(&d);
        QPushButton* ok = przyciski->addButton(z.pole(QStringLiteral("ok")).toString(), QDialogButtonBox::AcceptRole);
        przyciski->addButton(z.pole(QStringLiteral("anuluj")).toString(), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        QObject::connect(przyciski, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(przyciski, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        uklad->addWidget(przyciski);
        lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // long lines are scrolled, not cut
        lista->setTextElideMode(Qt::ElideNone);
        // F1: the manual at the page of this list.
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &d);
        QObject::connect(f1, &QShortcut::activated, &d, [&d] { OtworzPodrecznik(StronaPodrecznika(&d)); });
        const int wiersz = d.exec() == QDialog::Accepted ? lista->currentRow() : -1;
        const int wynik = wiersz >= 0 && !lista->isRowHidden(wiersz) ? wiersz : -1;
        OstatnieRozmiary()[z.pole(QStringLiteral("nazwa")).toString()] = d.size();
        return wynik;
    });
}

} // namespace qor::mapa
