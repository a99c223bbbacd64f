#include "map/etykiety.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/okna/kursory.h"
#include "map/lista_wyboru.h"
#include "map/model/powiaty.h"
#include "map/model/punkty.h"
#include "persistence/srodowisko.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/zaokraglenie.h"

namespace qor::mapa {

namespace {
const char* const kWlasnoscPowiatu = "powiat";
const char* const kWlasnoscMiejsca = "miejsce";

// "Trwa przetwarzanie danych..." shown while the labels are built.
class Logo {
public:
    explicit Logo(OknoEtykiet& okno) : okno_(okno) { okno_.PokazZajetosc(true); }
    ~Logo() { okno_.PokazZajetosc(false); }

private:
    OknoEtykiet& okno_;
};

// Label dragging in the maintenance configuration: the label follows the mouse and the drop
// position goes to the settings' `upuszczenie`. One per surface, a child of it.
const char* const kNazwaPrzeciagania = "przeciaganieEtykiet";
class PrzeciaganieEtykiety : public QObject {
public:
    explicit PrzeciaganieEtykiety(QObject* rodzic) : QObject(rodzic) { setObjectName(QString::fromLatin1(kNazwaPrzeciagania)); }
    std::function<void(QLabel*, QPoint)> upuszczenie;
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
            if (this->upuszczenie) this->upuszczenie(l, upuszczenie);
            return true;
        }
        default: return false;
        }
    }

private:
    QPoint start_;
    bool ciagnie_ = false;
};

PrzeciaganieEtykiety* Przeciaganie(QWidget* powierzchnia)
{
    auto* p = static_cast<PrzeciaganieEtykiety*>(powierzchnia->findChild<QObject*>(QString::fromLatin1(kNazwaPrzeciagania),
                                                                                   Qt::FindDirectChildrenOnly));
    return p ? p : new PrzeciaganieEtykiety(powierzchnia);
}

// A county label: its text with a light halo around the letters, so it reads on every colour of
// the map. The label's size has room for the halo; its top-left corner stays the county's point.
constexpr int kObwodka = 2;
constexpr int kOdstep = 2; // the least gap between the letters of two labels
class EtykietaPowiatu : public QLabel {
public:
    explicit EtykietaPowiatu(QWidget* rodzic) : QLabel(rodzic) {}
    QSize sizeHint() const override
    {
        const QFontMetrics m(font());
        return QSize(m.horizontalAdvance(text()) + 2 * kObwodka, m.height() + 2 * kObwodka);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const qreal dpr = p.device()->devicePixelRatioF();
        const QColor kolor = palette().color(QPalette::WindowText);
        // The text with its halo is drawn once and kept: the map repaints under the labels at
        // every click and every step of a drag, and outlining the letters each time cost more
        // than all the rest of the repaint.
        if (obraz_.isNull() || tekst_ != text() || czcionka_ != font() || kolor_ != kolor || obraz_.devicePixelRatio() != dpr ||
            rozmiar_ != size()) {
            tekst_ = text();
            czcionka_ = font();
            kolor_ = kolor;
            rozmiar_ = size();
            obraz_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            obraz_.setDevicePixelRatio(dpr);
            obraz_.fill(Qt::transparent);
            QPainter o(&obraz_);
            o.setRenderHint(QPainter::Antialiasing);
            const QFontMetrics m(font());
            QPainterPath sciezka;
            sciezka.addText(QPointF(kObwodka, kObwodka + m.ascent()), font(), text());
            o.setPen(QPen(QColor(255, 255, 255, 215), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            o.setBrush(Qt::NoBrush);
            o.drawPath(sciezka);
            o.setPen(Qt::NoPen);
            o.setBrush(kolor);
            o.drawPath(sciezka);
        }
        p.drawImage(QPointF(0, 0), obraz_);
    }

public:
    // The county and the place by the rule, kept here as well as in the properties: the layout
    // reads them for every label at every change of the current county.
    TPowiat* powiat = nullptr;
    QPoint miejsce;

private:
    QImage obraz_;
    QString tekst_;
    QFont czcionka_;
    QColor kolor_;
    QSize rozmiar_;
};

void ustawMiejsce(QLabel* l, QPoint m)
{
    l->setProperty(kWlasnoscMiejsca, m);
    if (auto* e = dynamic_cast<EtykietaPowiatu*>(l)) e->miejsce = m;
    l->move(m);
}

// Whether a label has a place of its own (one of ours, or one given the property).
bool maMiejsce(const QLabel* l) { return dynamic_cast<const EtykietaPowiatu*>(l) || l->property(kWlasnoscMiejsca).isValid(); }

bool& trybSerwisowy()
{
    static bool t = [] {
        const QStringList a = QCoreApplication::arguments();
        return a.join(u' ').contains(QLatin1String("/serwispunktow"), Qt::CaseInsensitive);
    }();
    return t;
}

} // namespace

QString NazwaEtykiety(int w, int p) { return QStringLiteral("lab_%1_%2").arg(w).arg(p); }

QString TekstEtykiety(const TPowiat& p, bool nazwaMiasta)
{
    if (!nazwaMiasta) return p.Nazwa;
    // A land county seated in a city county of its voivodeship would repeat the city's label.
    if (p.Rodzaj == 1 && p.Wojewodztwo)
        for (int j = 0; j < p.Wojewodztwo->LiczbaPowiatow(); ++j) {
            const TPowiat* m = p.Wojewodztwo->Powiat(j);
            if (m && m != &p && m->Rodzaj == 0 && !p.Miasto.isEmpty() && (m->Miasto == p.Miasto || m->Nazwa == p.Miasto))
                return QStringLiteral("pow. ") + p.Nazwa;
        }
    return p.Miasto;
}

int RozmiarCzcionkiEtykiet(double skala)
{
    const double s = skala >= 1 ? skala : 1;
    if (s >= 10) return 7;
    return std::min(12, ZaokraglijInt(7.0 * std::sqrt(10.0 / s)));
}

QPoint PolozenieEtykiety(QPoint punkt, double skala)
{
    const double s = (skala >= 1 ? skala : 1) * 0.1;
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
    if (auto* e = dynamic_cast<const EtykietaPowiatu*>(o)) return e->powiat;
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
    PrzeciaganieEtykiety* przeciaganie = nullptr;
    if (u.przeciaganie) {
        przeciaganie = Przeciaganie(powierzchnia);
        przeciaganie->upuszczenie = u.upuszczenie;
    }
    PrzejdzDrzewo([](int iw, TWojewodztwo&) { app::KursorZajety::Klatka(iw); },
                  [&](int iw, TWojewodztwo&, int ip, TPowiat& p) {
                      const QString nazwa = NazwaEtykiety(iw, ip);
                      // A repeated show finds the name taken and makes no second label.
                      if (powierzchnia->findChild<QLabel*>(nazwa, Qt::FindDirectChildrenOnly)) return;
                      auto* l = new EtykietaPowiatu(powierzchnia);
                      l->setObjectName(nazwa);
                      l->setProperty(kWlasnoscPowiatu, QVariant::fromValue(reinterpret_cast<quintptr>(&p)));
                      l->powiat = &p;
                      l->setText(TekstEtykiety(p, u.nazwaMiasta));
                      l->setFont(f);
                      QPalette paleta = l->palette();
                      paleta.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
                      l->setPalette(paleta);
                      l->setAutoFillBackground(false); // transparent: the map shows through
                      l->setToolTip(OpisPowiatu(&p));
                      l->adjustSize();
                      ustawMiejsce(l, PolozenieEtykiety(p.Punkt, u.skala));
                      if (przeciaganie) {
                          l->installEventFilter(przeciaganie);
                          l->setCursor(Qt::SizeAllCursor);
                      } else {
                          // Clicks and Ctrl-moves go to the map under the label.
                          l->setAttribute(Qt::WA_TransparentForMouseEvents);
                      }
                      l->show();
                      ++utworzone;
                  });
    UlozEtykiety(powierzchnia, u);
    return utworzone;
}

int UlozEtykiety(QWidget* powierzchnia, const UstawieniaEtykiet& u)
{
    QList<QLabel*> etykiety = EtykietyPowiatow(powierzchnia);
    QFont f = u.czcionka;
    f.setPointSize(RozmiarCzcionkiEtykiet(u.skala));
    struct Miejsce {
        QLabel* l;
        bool wyrozniony;
        bool grodzki;
        int pole;
        int kolejnosc;
    };
    std::vector<Miejsce> m;
    for (int i = 0; i < etykiety.size(); ++i) {
        QLabel* l = etykiety[i];
        if (l->font() != f) {
            l->setFont(f);
            l->adjustSize();
        }
        // Inside the map: moved in from the right and bottom edges as far as needed, never
        // beyond the left or top one.
        QPoint poz = MiejsceEtykiety(l);
        if (u.obszar.isValid() && maMiejsce(l)) {
            poz.setX(std::max(0, std::min(poz.x(), u.obszar.width() - l->width())));
            poz.setY(std::max(0, std::min(poz.y(), u.obszar.height() - l->height())));
        }
        if (l->pos() != poz) l->move(poz);
        const TPowiat* p = PowiatEtykiety(l);
        m.push_back({l, p == u.wyrozniony, p->Rodzaj == 0, u.pole ? u.pole(p) : 0, i});
    }
    std::stable_sort(m.begin(), m.end(), [](const Miejsce& a, const Miejsce& b) {
        if (a.wyrozniony != b.wyrozniony) return a.wyrozniony;
        if (a.grodzki != b.grodzki) return a.grodzki;
        return a.pole > b.pole;
    });
    std::vector<QRect> zajete;
    int pokazane = 0;
    for (const Miejsce& x : m) {
        // The halo may touch; the letters keep 2 px apart.
        const QRect r = x.l->geometry().adjusted(kObwodka, kObwodka, -kObwodka, -kObwodka);
        bool wolne = true;
        for (const QRect& z : zajete)
            if (z.adjusted(-kOdstep, -kOdstep, kOdstep, kOdstep).intersects(r)) {
                wolne = false;
                break;
            }
        if (x.wyrozniony) x.l->raise();
        x.l->setVisible(wolne);
        if (!wolne) continue;
        zajete.push_back(r);
        ++pokazane;
    }
    return pokazane;
}

QPoint MiejsceEtykiety(const QLabel* l)
{
    if (auto* e = dynamic_cast<const EtykietaPowiatu*>(l)) return e->miejsce;
    const QVariant m = l->property(kWlasnoscMiejsca);
    return m.isValid() ? m.toPoint() : l->pos();
}

void PrzeskalujEtykiety(QWidget* powierzchnia, double stara, double nowa)
{
    for (QLabel* l : EtykietyPowiatow(powierzchnia)) {
        const QPoint m = MiejsceEtykiety(l);
        const QPoint n(ZaokraglijInt(stara * (m.x() / nowa)), ZaokraglijInt(stara * (m.y() / nowa)));
        // A label made elsewhere (without a place of its own) just moves.
        if (maMiejsce(l)) ustawMiejsce(l, n);
        else l->move(n);
    }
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

void PokazEtykiety(OknoEtykiet& okno)
{
    Logo logo(okno);
    app::KursorZajety kursor;
    UstawieniaEtykiet u = okno.Ustawienia();
    u.upuszczenie = [&okno](QLabel* l, QPoint p) { KoniecPrzeciagania(okno, l, p.x(), p.y()); };
    UtworzEtykiety(okno.Powierzchnia(), u);
    okno.MapaPodEtykietami();
}

void UkryjEtykiety(OknoEtykiet& okno)
{
    Logo logo(okno);
    UsunEtykiety(okno.Powierzchnia());
}

void ZmienNazwyEtykiet(OknoEtykiet& okno)
{
    UkryjEtykiety(okno);
    PokazEtykiety(okno);
}

bool KoniecPrzeciagania(OknoEtykiet& okno, QObject* etykieta, int x, int y)
{
    if (okno.Ustawienia().skala != 10 || !JestEtykietaPowiatu(etykieta)) return false;
    auto* l = static_cast<QLabel*>(etykieta);
    ustawMiejsce(l, QPoint(x, y));
    PowiatEtykiety(l)->Punkt = l->pos();
    return true;
}

void UstawSrodekNaMapie(OknoEtykiet& okno)
{
    TListaWyboru& pd = okno.ListaDoUstawienia();
    pd.ItemIndex = -1;
    if (!pd.Execute()) return;
    TPowiat* p = pd.Wybrany().powiat;
    if (!p) return;
    const QPoint punkt = okno.OstatniPunkt();
    p->Punkt = punkt;
    Komunikat(QStringLiteral("Ustawiłem środek %1 na (%2, %3)").arg(p->Nazwa).arg(punkt.x()).arg(punkt.y()));
    okno.Odswiez();
}

void ZapiszPunktyMapy(OknoEtykiet& okno)
{
    Q_UNUSED(okno);
    ZapiszPunkty(PlikPunktow()); // reports its own failure
}

void OdczytajPunktyMapy(OknoEtykiet& okno)
{
    QStringList reszta;
    try {
        reszta = OdczytajPunkty(qor::srodowisko().sciezkaOdczytu(PlikPunktow()));
    } catch (const Blad& e) {
        Komunikat(e.tekst());
        return;
    }
    // The towns list shows what matched no county.
    okno.PokazNiedopasowane(reszta);
}

bool TrybSerwisowy() { return trybSerwisowy(); }
void UstawTrybSerwisowy(bool wlaczony) { trybSerwisowy() = wlaczony; }

void PrzygotujNarzedziaPunktow(OknoEtykiet& okno)
{
    if (TrybSerwisowy()) okno.WlaczNarzedziaPunktow();
}

} // namespace qor::mapa
