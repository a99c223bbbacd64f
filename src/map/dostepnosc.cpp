#include "map/dostepnosc.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "map/mapa_obraz.h"

namespace qor::mapa {

namespace {
struct Nazwa {
    const char16_t* nazwa;
    const char16_t* opis;
};
const QHash<QString, Nazwa>& Tabela()
{
    static const QHash<QString, Nazwa> t = {
        {QStringLiteral("eKod"), {u"Kod pocztowy", u"Wpisz kod i naciśnij Enter, aby znaleźć jego powiat"}},
        {QStringLiteral("bSzukajKodu"), {u"Szukaj kodu", u"Szukaj powiatu o tym kodzie pocztowym"}},
        {QStringLiteral("eSzukaj"), {u"Miejscowość", u"Wpisz nazwę miejscowości lub gminy i naciśnij Enter"}},
        {QStringLiteral("bSzukaj"), {u"Szukaj miejscowości", u"Szukaj powiatu z tą miejscowością"}},
        {QStringLiteral("lu"), {u"Powiat lub województwo", u"Wybierz powiat lub województwo z listy"}},
        {QStringLiteral("lbMiasta"), {u"Miasta powiatu", nullptr}},
        {QStringLiteral("lbGminy"), {u"Gminy powiatu", nullptr}},
        {QStringLiteral("mInfo"), {u"Opis powiatu", u"Dwukrotne kliknięcie: kody pocztowe powiatu"}},
        {QStringLiteral("scr"), {u"Obszar mapy", nullptr}},
        {QStringLiteral("Image1"), {u"Mapa powiatów", u"Kliknij powiat, aby go wybrać"}},
        {QStringLiteral("scrKolumna"), {u"Wyszukiwanie i informacje", nullptr}},
        {QStringLiteral("rceSkala"), {u"Skala mapy", nullptr}},
        {QStringLiteral("mLinie"), {u"Pomocnicze pole tekstu", nullptr}},
        {QStringLiteral("lbPodMysza"), {u"Powiat pod wskaźnikiem", nullptr}},
        {QStringLiteral("lbSzukanie"), {u"Wynik ostatniego działania", nullptr}},
        {QStringLiteral("lbSkala"), {u"Skala", nullptr}},
        {QStringLiteral("lbInfo1"), {u"Powiat", nullptr}},
        {QStringLiteral("lbInfo2"), {u"Rodzaj i siedziba powiatu", nullptr}},
        {QStringLiteral("lbInfo3"), {u"Województwo", nullptr}},
    };
    return t;
}
} // namespace

bool JestKontrolka(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const TObrazMapy*>(w);
}

void NazwijKontrolkiOkna(QWidget* okno)
{
    if (!okno) return;
    const auto& t = Tabela();
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (const auto it = t.constFind(w->objectName()); it != t.constEnd()) {
            w->setAccessibleName(QString::fromUtf16(it->nazwa));
            if (it->opis) w->setAccessibleDescription(QString::fromUtf16(it->opis));
            continue;
        }
        if (!JestKontrolka(w) || !w->accessibleName().isEmpty()) continue;
        // The rest (the line edit inside the combo box, the maintenance buttons, the legend's
        // controls): their own text or hint, else the name of the control they belong to.
        QString n;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) n = b->text().remove(u'&');
        if (n.isEmpty()) n = w->toolTip();
        for (QWidget* r = w->parentWidget(); n.isEmpty() && r; r = r->parentWidget()) n = r->accessibleName();
        if (n.isEmpty()) n = w->objectName();
        w->setAccessibleName(n);
    }
}

} // namespace qor::mapa
