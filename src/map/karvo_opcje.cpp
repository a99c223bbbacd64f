// TeKarvo: the options kept between runs under "Software\QOR\Orba\Opcje" (current user): the
// window's placement, the view (the scale value, the picture point in the view's middle, whether
// it was fitted), the pick dialogs' sizes and the two label options.
#include <QGuiApplication>
#include <QScreen>

#include "map/karvo.h"
#include "map/model/nawigacja.h"
#include "map/lista_wyboru.h"
#include "persistence/ustawienia.h"

#include <QAction>
#include <QDoubleSpinBox>

namespace {

const QString kKluczOpcji = QStringLiteral("Software\\QOR\\Orba\\Opcje");

QVariant opcja(const QString& nazwa, const QVariant& domyslna)
{
    return qor::Rejestr::Czytaj(qor::KorzenRejestru::Uzytkownik, kKluczOpcji, nazwa, domyslna);
}

void zapiszOpcje(const QString& nazwa, const QVariant& wartosc)
{
    qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, kKluczOpcji, nazwa, wartosc);
}

} // namespace

void TeKarvo::wczytajOpcje()
{
    const QRect g(opcja(QStringLiteral("Left"), x()).toInt(), opcja(QStringLiteral("Top"), y()).toInt(),
                  opcja(QStringLiteral("Width"), width()).toInt(), opcja(QStringLiteral("Height"), height()).toInt());
    if (g.width() >= 200 && g.height() >= 150) {
        // Only a placement that is still (partly) on a screen of this session.
        bool naEkranie = false;
        for (const QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(g)) naEkranie = true;
        // The stored rectangle is the window's inside (normalGeometry), so it is restored as such:
        // move() would place the frame there and the window would creep with every run.
        if (naEkranie) setGeometry(g);
        else resize(g.size());
    }
    if (opcja(QStringLiteral("Maximized"), false).toBool()) setWindowState(windowState() | Qt::WindowMaximized);
    // The view: the scale (a fraction only when fitted), the picture point in its middle and
    // whether it was fitted; the point and the fitting are applied once the view has its size.
    nawigacja_->UstawSkale(qBound(1.0, opcja(QStringLiteral("rceSkala.Value"), 10).toDouble(), 50.0));
    widokDoPrzywrocenia_ = {opcja(QStringLiteral("Widok.SrodekX"), -1).toDouble(), opcja(QStringLiteral("Widok.SrodekY"), -1).toDouble()};
    dopasowanyDoPrzywrocenia_ = opcja(QStringLiteral("Widok.Dopasowany"), false).toBool();
    pdMiastaGminy->Szerokosc = qBound(200, opcja(QStringLiteral("pdMiastaGminy.Width"), 440).toInt(), 2000);
    pdMiastaGminy->Wysokosc = qBound(150, opcja(QStringLiteral("pdMiastaGminy.Height"), 270).toInt(), 2000);
    pd->Szerokosc = qBound(200, opcja(QStringLiteral("pd.Width"), 440).toInt(), 2000);
    pd->Wysokosc = qBound(150, opcja(QStringLiteral("pd.Height"), 270).toInt(), 2000);
    Pokazujautomatycznienastarcie1->setChecked(opcja(QStringLiteral("Pokazujautomatycznienastarcie1.Checked"), false).toBool());
    Nazwamiastazamiastnazwypowiatu1->setChecked(opcja(QStringLiteral("Nazwamiastazamiastnazwypowiatu1.Checked"), true).toBool());
}

void TeKarvo::zapiszOpcje()
{
    opcjeZapisane_ = true;
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    ::zapiszOpcje(QStringLiteral("Left"), g.x());
    ::zapiszOpcje(QStringLiteral("Top"), g.y());
    ::zapiszOpcje(QStringLiteral("Width"), g.width());
    ::zapiszOpcje(QStringLiteral("Height"), g.height());
    ::zapiszOpcje(QStringLiteral("Maximized"), isMaximized());
    ::zapiszOpcje(QStringLiteral("rceSkala.Value"), rceSkala->value());
    // A window closed before its first paint (or never shown) has not settled the stored view
    // yet: the stored middle and fitting stay as they were (else each such run would move the
    // middle by a rounded pixel and write the store again).
    const bool widokCzeka = widokDoPrzywrocenia_.x() >= 0 && widokDoPrzywrocenia_.y() >= 0;
    QPointF srodek = nawigacja_->SrodekWidoku();
    if (widokCzeka) srodek = widokDoPrzywrocenia_;
    else if (zapisanySrodek_.x() >= 0 && srodek == srodekPoPrzywroceniu_) srodek = zapisanySrodek_; // not moved since
    ::zapiszOpcje(QStringLiteral("Widok.SrodekX"), qRound(srodek.x()));
    ::zapiszOpcje(QStringLiteral("Widok.SrodekY"), qRound(srodek.y()));
    ::zapiszOpcje(QStringLiteral("Widok.Dopasowany"), nawigacja_->Dopasowana() || (!pokazane_ && dopasowanyDoPrzywrocenia_));
    ::zapiszOpcje(QStringLiteral("pdMiastaGminy.Width"), pdMiastaGminy->Szerokosc);
    ::zapiszOpcje(QStringLiteral("pdMiastaGminy.Height"), pdMiastaGminy->Wysokosc);
    ::zapiszOpcje(QStringLiteral("pd.Width"), pd->Szerokosc);
    ::zapiszOpcje(QStringLiteral("pd.Height"), pd->Wysokosc);
    ::zapiszOpcje(QStringLiteral("Pokazujautomatycznienastarcie1.Checked"), Pokazujautomatycznienastarcie1->isChecked());
    ::zapiszOpcje(QStringLiteral("Nazwamiastazamiastnazwypowiatu1.Checked"), Nazwamiastazamiastnazwypowiatu1->isChecked());
}
