#include "map/karvo_adaptery.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/nawigacja.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"

namespace qor::mapa {

// --- the searches and the towns list -----------------------------------------------------------

QString AdapterKarvo::TekstKodu() const { return okno_.eKod->text(); }
void AdapterKarvo::UstawTekstKodu(const QString& t) { okno_.eKod->setText(t); }
QString AdapterKarvo::TekstNazwy() const { return okno_.eSzukaj->text(); }
void AdapterKarvo::UstawTekstNazwy(const QString& t) { okno_.eSzukaj->setText(t); }
void AdapterKarvo::PokazPanelSzukania(bool naWierzch)
{
    okno_.pSzukaj->show();
    if (naWierzch) okno_.pSzukaj->raise();
}
TListaWyboru& AdapterKarvo::ListaMiastIGmin() { return *okno_.pdMiastaGminy; }
void AdapterKarvo::UstawPowiat(TPowiat* p) { okno_.Stan().UstawPowiat(p); }
TPowiat* AdapterKarvo::Biezacy() const { return okno_.Stan().Biezacy(); }
void AdapterKarvo::Zaznacz(TWojewodztwo* w, TPowiat* p) { okno_.Stan().Zaznacz(w, p); }
void AdapterKarvo::Odmaluj() { okno_.Stan().Odmaluj(); }
void AdapterKarvo::Wysrodkuj(TPowiat* p)
{
    // The county's point to the middle of what the map area shows, whatever the scale.
    if (p && !p->Punkt.isNull()) okno_.Nawigacja().Wysrodkuj(QPointF(p->Punkt));
}
void AdapterKarvo::WybierzWLu(const ObiektMapy& obiekt)
{
    okno_.lu->setCurrentIndex(okno_.PozycjaObiektu(obiekt));
    okno_.luChange();
}

// --- the labels and the placing tools ----------------------------------------------------------

QWidget* AdapterKarvo::Powierzchnia() const { return okno_.Powierzchnia(); }

UstawieniaEtykiet AdapterKarvo::Ustawienia() const
{
    UstawieniaEtykiet u;
    u.skala = okno_.Skala();
    u.obszar = okno_.Image1->size();
    u.wyrozniony = okno_.Stan().Biezacy();
    u.nazwaMiasta = okno_.Nazwamiastazamiastnazwypowiatu1->isChecked();
    u.czcionka = okno_.font();
    u.przeciaganie = TrybSerwisowy();
    u.pole = [this](const TPowiat* p) { return okno_.PolePowiatu(p); };
    return u;
}

void AdapterKarvo::PokazZajetosc(bool widoczna)
{
    if (widoczna) {
        okno_.pLogo->show();
        okno_.pLogo->repaint();
    } else {
        okno_.pLogo->hide();
    }
}

void AdapterKarvo::MapaPodEtykietami()
{
    okno_.Image1->lower();
    okno_.DopasujPowierzchnie();
}
TListaWyboru& AdapterKarvo::ListaDoUstawienia()
{
    okno_.ZapewnijListy();
    return *okno_.pd;
}
QPoint AdapterKarvo::OstatniPunkt() const { return {okno_.Stan().OstatniX, okno_.Stan().OstatniY}; }
void AdapterKarvo::Odswiez() { okno_.Odswiez(false); }

void AdapterKarvo::PokazNiedopasowane(const QStringList& linie)
{
    okno_.lbMiasta->clear();
    okno_.lbMiasta->addItems(linie);
}

void AdapterKarvo::WlaczNarzedziaPunktow()
{
    for (QAction* a : {okno_.aUstawSrodek, okno_.pmUstawSrodek}) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    for (QPushButton* b : {okno_.bZapiszPowiaty, okno_.bOdczytajPowiaty}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
}

// --- the command interface ---------------------------------------------------------------------

void AdapterKarvo::NaWierzch()
{
    if (okno_.isMinimized()) okno_.showNormal();
    // Screens without windows (automated runs) have no front to bring the window to.
    const QString ekran = QGuiApplication::platformName();
    if (ekran == QLatin1String("offscreen") || ekran == QLatin1String("minimal")) return;
    okno_.raise();
    okno_.activateWindow();
}

void AdapterKarvo::PokazKod(const QString& kod)
{
    okno_.eKod->setText(kod);
    SzukajKodu(*this, false);
}

void AdapterKarvo::Zachowaj() { ZachowajWojewodztwa(); }

void AdapterKarvo::Zamknij() { okno_.close(); }

} // namespace qor::mapa
