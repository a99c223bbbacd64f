#pragma once
// The main window as its back ends see it: one adapter per interface, owned by the window.
//
//   OknoKarvo       the searches (szukaj.h: OknoSzukania) and the towns list (miastagminy.h:
//                   OknoListyMiast)
//   EtykietyKarvo   the labels and the placing tools (etykiety.h: OknoEtykiet)
//   CelKarvo        the command interface (dde.h: CelPolecenDde); the program registers it with
//                   the D-Bus server at start-up
// The back ends include none of the window's headers; only these adapters touch its widgets.
#include "map/dde.h"
#include "map/etykiety.h"
#include "map/miastagminy.h"
#include "map/szukaj.h"

class TeKarvo;

namespace qor::mapa {

class OknoKarvo : public OknoSzukania, public OknoListyMiast {
public:
    explicit OknoKarvo(TeKarvo& okno) : okno_(okno) {}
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

private:
    TeKarvo& okno_;
};

class EtykietyKarvo : public OknoEtykiet {
public:
    explicit EtykietyKarvo(TeKarvo& okno) : okno_(okno) {}
    QWidget* Powierzchnia() const override;
    UstawieniaEtykiet Ustawienia() const override;
    void PokazZajetosc(bool widoczna) override;
    void MapaPodEtykietami() override;
    TListaWyboru& ListaDoUstawienia() override;
    QPoint OstatniPunkt() const override;
    void Odswiez() override;
    void PokazNiedopasowane(const QStringList& linie) override;
    void WlaczNarzedziaPunktow() override;

private:
    TeKarvo& okno_;
};

class CelKarvo : public CelPolecenDde {
public:
    explicit CelKarvo(TeKarvo& okno) : okno_(okno) {}
    void NaWierzch() override;
    void PokazKod(const QString& kod) override;
    void Zachowaj() override;
    void Zamknij() override;

private:
    TeKarvo& okno_;
};

} // namespace qor::mapa
