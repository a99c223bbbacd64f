#include "map/panel_informacji.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "map/model/powiaty.h"
#include "map/model/stan_mapy.h"
#include "ui/qorHTMlistbox.h"

namespace qor::mapa {

TPanelInformacji::TPanelInformacji(TStanMapy& stan, const Kontrolki& k, QObject* parent) : QObject(parent), k_(k)
{
    connect(&stan, &TStanMapy::ZaznaczeniaZmienione, this,
            [this](int n) { k_.lbInfo1->setText(QStringLiteral("%1 zazn.").arg(n)); });
    connect(&stan, &TStanMapy::BiezacyZmieniony, this, [this](TPowiat* p) { PokazInformacje(p); });
    connect(&stan, &TStanMapy::DrzewoZastapione, this, [this] {
        k_.lbMiasta->clear();
        k_.lbGminy->clear();
        PokazInformacje(nullptr);
    });
}

void TPanelInformacji::PokazInformacje(TPowiat* c)
{
    QString t1, t2, t3;
    if (c && c->Wojewodztwo) {
        t1 = QStringLiteral("%1, %2").arg(c->Nazwa, c->Miasto);
        t2 = c->Rodzaj == 0 ? QStringLiteral("miasto %1 na prawach powiatu").arg(c->Miasto)
                            : QStringLiteral("powiat %1 z siedzibą %2 %3").arg(c->Nazwa, PrzyimekSiedziby(c->Siedziba), c->Siedziba);
        t3 = c->Wojewodztwo->Nazwa;
    }
    k_.lbInfo1->setText(t1);
    k_.lbInfo2->setText(t2);
    k_.lbInfo3->setText(t3);
    k_.mInfo->setPlainText(t1 + QStringLiteral(", województwo: ") + t3 + QStringLiteral(" • ") + t2);
    k_.mInfo->setToolTip(t1 + QStringLiteral("\nwojewództwo: ") + t3 + QLatin1Char('\n') + t2);
}

void TPanelInformacji::DodajListyPowiatu(TPowiat* p)
{
    if (!p) return;
    if (p->Rodzaj == 0) {
        k_.lbMiasta->Dodaj(p->Miasto);
        return;
    }
    for (const QString& l : p->Miasta.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) k_.lbMiasta->Dodaj(l);
    for (const QString& l : p->Gminy.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) k_.lbGminy->Dodaj(l);
}

void TPanelInformacji::PoczatekList()
{
    for (TqorHTMListbox* l : {k_.lbMiasta, k_.lbGminy}) {
        l->setUpdatesEnabled(false);
        l->setAlign(TqorHTMListbox::alNone);
        l->setSorted(false);
        l->clear();
    }
}

void TPanelInformacji::KoniecList()
{
    for (TqorHTMListbox* l : {k_.lbMiasta, k_.lbGminy}) {
        l->setSorted(true);
        l->setAlign(TqorHTMListbox::alTop);
        l->setUpdatesEnabled(true);
    }
}

} // namespace qor::mapa
