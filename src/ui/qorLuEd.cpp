#include "ui/qorLuEd.h"

#include "persistence/srodowisko.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QScreen>
#include <QScrollBar>

#include "persistence/generyczne.h"
#include "persistence/komunikaty.h"
#include "persistence/porownanie.h"
#include "ui/qorInputBox.h"

namespace qor::ui {
namespace {
// How a record is shown as text, and the last search of the lookup list.
struct StanLuEd {
    TekstObiektu tekstObiektu;
    QString ostatnie;
};
TekstObiektu& tekstObiektu() { return srodowisko().stan<StanLuEd>().tekstObiektu; }
QString& ostatnie() { return srodowisko().stan<StanLuEd>().ostatnie; }
} // namespace

void UstawTekstObiektu(TekstObiektu f) { tekstObiektu() = std::move(f); }

QString TekstEksportuRekordu(const QVariant& obiekt)
{
    TqorGenericItem* g = nullptr;
    if (obiekt.metaType() == QMetaType::fromType<TqorGenericItem*>()) g = obiekt.value<TqorGenericItem*>();
    else if (obiekt.metaType() == QMetaType::fromType<tQorTrwaly*>()) g = dynamic_cast<TqorGenericItem*>(obiekt.value<tQorTrwaly*>());
    else if (obiekt.metaType() == QMetaType::fromType<tQorObject*>()) g = dynamic_cast<TqorGenericItem*>(obiekt.value<tQorObject*>());
    return g ? g->ExportString(QLatin1Char('|')) : QString();
}

bool TekstObiektuZawiera(const QVariant& obiekt, const QString& szukany)
{
    if (!obiekt.isValid()) return false;
    const QString tekst = tekstObiektu() ? tekstObiektu()(obiekt) : TekstEksportuRekordu(obiekt);
    return ZawieraBezWielkosci(tekst, szukany);
}

QString OstatnieWyszukiwanieLuCombo() { return ostatnie(); }
void UstawOstatnieWyszukiwanieLuCombo(const QString& t) { ostatnie() = t; }

} // namespace qor::ui

using namespace qor::ui;

TqorLuCombo::TqorLuCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typing proposes the first item beginning with the typed text, ignoring case.
    if (QCompleter* c = completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setFilterMode(Qt::MatchStartsWith);
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { Q_EMIT Zmiana(this); });
}

int TqorLuCombo::Dodaj(const QString& tekst, const QVariant& obiekt)
{
    addItem(tekst, obiekt);
    return count() - 1;
}

bool TqorLuCombo::Szukaj()
{
    const QString t = WprowadzTekst(QStringLiteral("Wyszukaj"), QStringLiteral("Podaj szukany ciąg znaków"), OstatnieWyszukiwanieLuCombo());
    UstawOstatnieWyszukiwanieLuCombo(t);
    if (t.isEmpty()) return false;
    for (int i = 0; i < count(); ++i) {
        if (qor::ZawieraBezWielkosci(itemText(i), t) || TekstObiektuZawiera(itemData(i), t)) {
            setCurrentIndex(i);
            Q_EMIT Zmiana(nullptr);
            return true;
        }
    }
    qor::ZglosBlad(QStringLiteral("Nic nie znalazłem!"));
}

void TqorLuCombo::WybierzObiekt(const QVariant& obiekt)
{
    if (obiekt.isValid()) {
        int znaleziony = -1;
        for (int i = 0; i < count(); ++i)
            if (itemData(i) == obiekt) {
                znaleziony = i;
                break;
            }
        setCurrentIndex(znaleziony);
    }
    Q_EMIT Zmiana(nullptr);
}

QVariant TqorLuCombo::WybranyObiekt() const { return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant(); }

int TqorLuCombo::PierwszyZaczynajacySie(const QString& poczatek) const
{
    if (poczatek.isEmpty()) return -1;
    for (int i = 0; i < count(); ++i)
        if (qor::ZaczynaSieBezWielkosci(itemText(i), poczatek)) return i;
    return -1;
}

void TqorLuCombo::showPopup()
{
    QAbstractItemView* v = view();
    int szerokosc = v->sizeHintForColumn(0) + 2 * v->frameWidth() + 8;
    if (count() > maxVisibleItems()) szerokosc += v->verticalScrollBar()->sizeHint().width();
    // The list's own frame lies around the view: a few pixels are left for it.
    if (const QScreen* s = screen()) szerokosc = qMin(szerokosc, s->availableGeometry().width() - 8);
    v->setMinimumWidth(qMax(szerokosc, width()));
    v->setTextElideMode(Qt::ElideRight);
    QComboBox::showPopup();
}
