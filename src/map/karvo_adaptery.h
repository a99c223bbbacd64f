#pragma once
// The main window as its back ends see it: one adapter, owned by the window, behind the four
// small interfaces the back ends declare:
//
//   OknoSzukania     the searches (szukaj.h)
//   OknoListyMiast   the towns list (miastagminy.h)
//   OknoEtykiet      the labels and the placing tools (etykiety.h)
//   CelPolecenDde    the command interface (dde.h); the program registers it with the D-Bus
//                    server at start-up
// The back ends include none of the window's headers; this adapter is the only code outside
// TeKarvo that touches its widgets. What they ask of the map itself (the current county, the
// marks, the repaint) goes straight to the map state.
#include "map/dde.h"
#include "map/etykiety.h"
#include "map/miastagminy.h"
#include "map/szukaj.h"

class TeKarvo;

namespace qor::mapa {

class AdapterKarvo : public OknoSzukania, public OknoListyMiast, public OknoEtykiet, public CelPolecenDde {
public:
    explicit AdapterKarvo(TeKarvo& okno) : okno_(okno) {}

    // OknoSzukania, OknoListyMiast
    QString TekstKodu() const override;
    void UstawTekstKodu(const QString& t) override;
    QString TekstNazwy() const override;
    void UstawTekstNazwy(const QString& t) override;
    void PokazPanelSzukania(bool naWierzch) override;
    TListaWyboru& ListaMiastIGmin() override;
    void UstawPowiat(TPowiat* p) override;
    TPowiat* Biezacy() const override;
    void Zaznacz(TWojewodztwo* w, TPowiat* p) override;
    void Odmaluj() override;
    void Wysrodkuj(TPowiat* p) override;
    void WybierzWLu(const ObiektMapy& obiekt) override;

    // OknoEtykiet
    QWidget* Powierzchnia() const override;
    UstawieniaEtykiet Ustawienia() const override;
    void PokazZajetosc(bool widoczna) override;
    void MapaPodEtykietami() override;
    TListaWyboru& ListaDoUstawienia() override;
    QPoint OstatniPunkt() const override;
    void Odswiez() override;
    void PokazNiedopasowane(const QStringList& linie) override;
    void WlaczNarzedziaPunktow() override;

    // CelPolecenDde
    void NaWierzch() override;
    void PokazKod(const QString& kod) override;
    void Zachowaj() override;
    void Zamknij() override;

private:
    TeKarvo& okno_;
};

} // namespace qor::mapa
