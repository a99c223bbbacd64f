#include "map/etykiety.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "map/karvo.h"
#include "map/lista_wyboru.h"
#include "map/mapa_obraz.h"
#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "map/szukaj.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/zaokraglenie.h"
#include "ui/qorHTMlistbox.h"

namespace qor::mapa {

namespace {
const char* const kWlasnoscPowiatu = "powiat";

// pLogo shown and painted at once while the labels are built.
class Logo {
public:
    explicit Logo(TeKarvo& okno) : l_(okno.pLogo)
    {
        if (l_) {
            l_->show();
            l_->repaint();
        }
    }
    ~Logo()
    {
        if (l_) l_->hide();
    }

private:
    QLabel* l_;
};

// Label dragging in the maintenance configuration: the label follows the mouse and the drop
// position goes to KoniecPrzeciagania.
class PrzeciaganieEtykiety : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l || !TrybSerwisowy()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) return false;
            start_ = l->pos();
            ciagnie_ = true;
            return true;
        }
        case QEvent::MouseMove:
            if (!ciagnie_) return false;
            l->move(l->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint()));
            return true;
        case QEvent::MouseButtonRelease: {
            if (!ciagnie_) return false;
            ciagnie_ = false;
            const QPoint upuszczenie = l->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint());
            l->move(start_);
            if (auto* okno = qobject_cast<TeKarvo*>(l->window())) KoniecPrzeciagania(*okno, l, upuszczenie.x(), upuszczenie.y());
            return true;
        }
        default:
            return false;
        }
    }

private:
    QPoint start_;
    bool ciagnie_ = false;
};

PrzeciaganieEtykiety* Przeciaganie()
{
    static PrzeciaganieEtykiety* p = new PrzeciaganieEtykiety(QCoreApplication::instance());
    return p;
}

bool& trybSerwisowy()
{
    static bool t = [] {
        const QStringList a = QCoreApplication::arguments();
        return a.join(u' ').contains(QLatin1String("/serwispunktow"), Qt::CaseInsensitive);
    }();
    return t;
}

UstawieniaEtykiet UstawieniaOkna(TeKarvo& okno)
{
    UstawieniaEtykiet u;
    u.skala = okno.SkalaBiezaca();
    u.nazwaMiasta = okno.Nazwamiastazamiastnazwypowiatu1 ? okno.Nazwamiastazamiastnazwypowiatu1->isChecked() : true;
    u.czcionka = okno.font();
    u.przeciaganie = TrybSerwisowy();
    return u;
}
} // namespace

QString NazwaEtykiety(int w, int p) { return QStringLiteral("lab_%1_%2").arg(w).arg(p); }

QString TekstEtykiety(const TPowiat& p, bool nazwaMiasta) { return nazwaMiasta ? p.Miasto : p.Nazwa; }

QPoint PolozenieEtykiety(QPoint punkt, int skala)
{
    const double s = (skala > 0 ? skala : 1) * 0.1;
    return {ZaokraglijInt(punkt.x() / s), ZaokraglijInt(punkt.y() / s)};
}

bool JestEtykietaPowiatu(const QObject* o)
{
    if (!o || !qobject_cast<const QLabel*>(o)) return false;
    if (!o->objectName().contains(QLatin1String("lab_"), Qt::CaseInsensitive)) return false;
    return PowiatEtykiety(o) != nullptr;
}

TPowiat* PowiatEtykiety(const QObject* o)
{
    if (!o) return nullptr;
    return reinterpret_cast<TPowiat*>(o->property(kWlasnoscPowiatu).value<quintptr>());
}

QList<QLabel*> EtykietyPowiatow(const QWidget* powierzchnia)
{
    QList<QLabel*> w;
    if (!powierzchnia) return w;
    for (QObject* o : powierzchnia->children())
        if (JestEtykietaPowiatu(o)) w.append(static_cast<QLabel*>(o));
    return w;
}

int UtworzEtykiety(QWidget* powierzchnia, const UstawieniaEtykiet& u)
{
    if (!powierzchnia) return 0;
    QFont f = u.czcionka;
    f.setPointSize(7);
    int utworzone = 0;
    DlaKazdegoWojewodztwa([&](int iw, TWojewodztwo& w) {
        KursorZajety::Klatka(iw);
        DlaKazdegoPowiatu(w, [&](int ip, TPowiat& p) {
            const QString nazwa = NazwaEtykiety(iw, ip);
            // A repeated show finds the name taken and makes no second label.
            if (powierzchnia->findChild<QLabel*>(nazwa, Qt::FindDirectChildrenOnly)) return;
            auto* l = new QLabel(powierzchnia);
            l->setObjectName(nazwa);
            l->setProperty(kWlasnoscPowiatu, QVariant::fromValue(reinterpret_cast<quintptr>(&p)));
            l->setText(TekstEtykiety(p, u.nazwaMiasta));
            l->setFont(f);
            QPalette paleta = l->palette();
            paleta.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
            l->setPalette(paleta);
            l->setAutoFillBackground(false); // transparent: the map shows through
            l->setToolTip(OpisPowiatu(&p));
            l->adjustSize();
            l->move(PolozenieEtykiety(PunktPowiatu(p), u.skala));
            if (u.przeciaganie) {
                l->installEventFilter(Przeciaganie());
                l->setCursor(Qt::SizeAllCursor);
            }
            l->show();
            ++utworzone;
        });
    });
    return utworzone;
}

int UsunEtykiety(QWidget* powierzchnia)
{
    if (!powierzchnia) return 0;
    const QObjectList dzieci = powierzchnia->children();
    int usuniete = 0;
    for (qsizetype i = dzieci.size() - 1; i >= 0; --i) {
        if (!JestEtykietaPowiatu(dzieci.at(i))) continue;
        delete dzieci.at(i);
        ++usuniete;
    }
    return usuniete;
}

void PokazEtykiety(TeKarvo& okno)
{
    Logo logo(okno);
    KursorZajety kursor;
    UtworzEtykiety(okno.Powierzchnia(), UstawieniaOkna(okno));
    if (okno.Image1) okno.Image1->lower(); // the map behind all labels
}

void UkryjEtykiety(TeKarvo& okno)
{
    Logo logo(okno);
    UsunEtykiety(okno.Powierzchnia());
}

void ZmienNazwyEtykiet(TeKarvo& okno)
{
    UkryjEtykiety(okno);
    PokazEtykiety(okno);
}

bool KoniecPrzeciagania(TeKarvo& okno, QObject* etykieta, int x, int y)
{
    if (okno.SkalaBiezaca() != 10 || !JestEtykietaPowiatu(etykieta)) return false;
    auto* l = static_cast<QLabel*>(etykieta);
    l->move(x, y);
    UstawPunktPowiatu(*PowiatEtykiety(l), l->pos());
    return true;
}

void UstawSrodekNaMapie(TeKarvo& okno)
{
    if (!okno.pd) return;
    TListaWyboru& pd = *okno.pd;
    pd.ItemIndex = -1;
    if (!pd.Execute()) return;
    TPowiat* p = pd.Wybrany().powiat;
    if (!p) return;
    UstawPunktPowiatu(*p, QPoint(okno.OstatniX, okno.OstatniY));
    Komunikat(QStringLiteral("Ustawiłem środek %1 na (%2, %3)").arg(p->Nazwa).arg(okno.OstatniX).arg(okno.OstatniY));
    okno.Odswiez(false);
}

void ZapiszPunktyMapy(TeKarvo& okno)
{
    Q_UNUSED(okno);
    ZapiszPunkty(PlikPunktow()); // reports its own failure
}

void OdczytajPunktyMapy(TeKarvo& okno)
{
    QStringList reszta;
    try {
        reszta = OdczytajPunkty(PlikPunktow());
    } catch (const Blad& e) {
        Komunikat(e.tekst());
        return;
    }
    // The towns list shows what matched no county.
    if (okno.lbMiasta) {
        okno.lbMiasta->clear();
        okno.lbMiasta->addItems(reszta);
    }
}

bool TrybSerwisowy() { return trybSerwisowy(); }
void UstawTrybSerwisowy(bool wlaczony) { trybSerwisowy() = wlaczony; }

void PrzygotujNarzedziaPunktow(TeKarvo& okno)
{
    if (!TrybSerwisowy()) return;
    for (QAction* a : {okno.Ustawsrodeknamapie1, okno.pmUstawsrodeknamapie})
        if (a) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    for (QPushButton* b : {okno.bZapiszPowiaty, okno.bOdczytajPowiaty})
        if (b) {
            b->setVisible(true);
            b->setEnabled(true);
        }
}

} // namespace qor::mapa
