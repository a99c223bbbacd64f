#include "map/karvo_adaptery.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "map/karvo.h"
#include "map/mapa_obraz.h"
#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "ui/qorHTMlistbox.h"
#include "ui/qorLuEd.h"
#include "ui/qorPanel.h"

namespace qor::mapa {

// --- the searches and the towns list -----------------------------------------------------------

QString OknoKarvo::TekstKodu() const { return okno_.eKod->text(); }
void OknoKarvo::UstawTekstKodu(const QString& t) { okno_.eKod->setText(t); }
QString OknoKarvo::TekstNazwy() const { return okno_.eSzukaj->text(); }
void OknoKarvo::UstawTekstNazwy(const QString& t) { okno_.eSzukaj->setText(t); }
void OknoKarvo::PokazPanelSzukania(bool naWierzch)
{
    okno_.pSzukaj->show();
    if (naWierzch) okno_.pSzukaj->raise();
}
TListaWyboru& OknoKarvo::ListaMiastIGmin() { return *okno_.pdMiastaGminy; }
void OknoKarvo::UstawPowiat(TPowiat* p) { okno_.UstawPowiat(p); }
TPowiat* OknoKarvo::Biezacy() const { return okno_.Biezacy(); }
void OknoKarvo::Zaznacz(TWojewodztwo* w, TPowiat* p) { okno_.Zaznacz(w, p); }
void OknoKarvo::Odmaluj() { okno_.Odmaluj(); }
void OknoKarvo::Wysrodkuj(TPowiat* p)
{
    // The county's point to the middle of what the map area shows, whatever the scale.
    if (p && !p->Punkt.isNull()) okno_.PrzewinTak(QPointF(p->Punkt), okno_.scr->viewport()->rect().center());
}
void OknoKarvo::WybierzWLu(const ObiektMapy& obiekt)
{
    okno_.lu->setCurrentIndex(okno_.PozycjaObiektu(obiekt));
    okno_.luChange();
}

// --- the labels and the placing tools ----------------------------------------------------------

QWidget* EtykietyKarvo::Powierzchnia() const { return okno_.Powierzchnia(); }

UstawieniaEtykiet EtykietyKarvo::Ustawienia() const
{
    UstawieniaEtykiet u;
    u.skala = okno_.SkalaBiezaca();
    u.nazwaMiasta = okno_.Nazwamiastazamiastnazwypowiatu1->isChecked();
    u.czcionka = okno_.font();
    u.przeciaganie = TrybSerwisowy();
    u.pole = [this](const TPowiat* p) { return okno_.PolePowiatu(p); };
    return u;
}

void EtykietyKarvo::PokazZajetosc(bool widoczna)
{
    if (widoczna) {
        okno_.pLogo->show();
        okno_.pLogo->repaint();
    } else {
        okno_.pLogo->hide();
    }
}

void EtykietyKarvo::MapaPodEtykietami()
{
    okno_.Image1->lower();
    okno_.DopasujPowierzchnie();
}
TListaWyboru& EtykietyKarvo::ListaDoUstawienia()
{
    okno_.ZapewnijListy();
    return *okno_.pd;
}
QPoint EtykietyKarvo::OstatniPunkt() const { return {okno_.OstatniX, okno_.OstatniY}; }
void EtykietyKarvo::Odswiez() { okno_.Odswiez(false); }

void EtykietyKarvo::PokazNiedopasowane(const QStringList& linie)
{
    okno_.lbMiasta->clear();
    okno_.lbMiasta->addItems(linie);
}

void EtykietyKarvo::WlaczNarzedziaPunktow()
{
    for (QAction* a : {okno_.Ustawsrodeknamapie1, okno_.pmUstawsrodeknamapie}) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    for (QPushButton* b : {okno_.bZapiszPowiaty, okno_.bOdczytajPowiaty}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
}

// --- the command interface ---------------------------------------------------------------------

void CelKarvo::NaWierzch()
{
    if (okno_.isMinimized()) okno_.showNormal();
    // Screens without windows (automated runs) have no front to bring the window to.
    const QString ekran = QGuiApplication::platformName();
    if (ekran == QLatin1String("offscreen") || ekran == QLatin1String("minimal")) return;
    okno_.raise();
    okno_.activateWindow();
}

void CelKarvo::PokazKod(const QString& kod)
{
    okno_.eKod->setText(kod);
    SzukajKodu(okno_.Szukanie(), false);
}

void CelKarvo::Zachowaj() { ZachowajWojewodztwa(); }

void CelKarvo::Zamknij() { okno_.close(); }

} // namespace qor::mapa
