#include "map/model/nawigacja.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "map/model/obszary.h"
#include "persistence/zaokraglenie.h"

namespace qor::mapa {

namespace {
constexpr double kMin = 1, kMax = 50;

int wZakresie(double v, int dlugosc, int widok)
{
    const int najwiecej = std::max(0, dlugosc - widok);
    return std::clamp(int(std::lround(v)), 0, najwiecej);
}
} // namespace

TNawigacjaMapy::TNawigacjaMapy(QSize obraz, QObject* rodzic) : QObject(rodzic), obraz_(obraz) {}

void TNawigacjaMapy::UstawRozmiarObrazu(QSize obraz)
{
    if (obraz == obraz_) return;
    obraz_ = obraz;
    if (dopasowana_) Dopasuj();
    przesuniecie_ = ograniczone(przesuniecie_);
    Q_EMIT Zmieniona();
}

int TNawigacjaMapy::SkalaBiezaca() const
{
    const int s = int(std::trunc(skala_));
    return s > 0 ? s : 1;
}

QSize TNawigacjaMapy::RozmiarMapy() const
{
    const double f = skala_ * 0.1;
    return {ZaokraglijInt(obraz_.width() / f), ZaokraglijInt(obraz_.height() / f)};
}

QPoint TNawigacjaMapy::PolozenieMapy() const
{
    const QSize m = RozmiarMapy();
    // Halves taken apart, as the toolkit centres a widget in its scroll area.
    return {m.width() < widok_.width() ? widok_.width() / 2 - m.width() / 2 : -przesuniecie_.x(),
            m.height() < widok_.height() ? widok_.height() / 2 - m.height() / 2 : -przesuniecie_.y()};
}

QPointF TNawigacjaMapy::WidokNaObraz(QPointF w) const { return (w - QPointF(PolozenieMapy())) / Wspolczynnik(); }

QPointF TNawigacjaMapy::ObrazNaWidok(QPointF b) const { return b * Wspolczynnik() + QPointF(PolozenieMapy()); }

QPointF TNawigacjaMapy::SrodekWidoku() const { return WidokNaObraz(QPointF(widok_.width() / 2.0, widok_.height() / 2.0)); }

QPoint TNawigacjaMapy::ograniczone(QPointF p) const
{
    const QSize m = RozmiarMapy();
    return {wZakresie(p.x(), m.width(), widok_.width()), wZakresie(p.y(), m.height(), widok_.height())};
}

void TNawigacjaMapy::UstawWidok(QSize widok, QSize bezPaskow)
{
    const QSize calosc = bezPaskow.isValid() ? bezPaskow : widok;
    if (widok == widok_ && calosc == bezPaskow_) return;
    widok_ = widok;
    bezPaskow_ = calosc;
    if (dopasowana_) Dopasuj();
    przesuniecie_ = ograniczone(przesuniecie_);
    Q_EMIT Zmieniona();
}

void TNawigacjaMapy::ustawSkaleWewn(double skala, std::optional<QPointF> wokol)
{
    const QPointF a = wokol.value_or(QPointF(widok_.width() / 2.0, widok_.height() / 2.0));
    const QPointF b = WidokNaObraz(a);
    const double stara = skala_;
    skala_ = skala;
    // The map point under `a` after the change is b · f; the offset puts it at `a`.
    przesuniecie_ = ograniczone(b * Wspolczynnik() - a);
    Q_EMIT SkalaZmieniona(stara, skala_);
}

bool TNawigacjaMapy::UstawSkale(double skala, std::optional<QPointF> wokol)
{
    if (!(skala >= kMin && skala <= kMax)) return false;
    dopasowana_ = false;
    if (skala == skala_) return false;
    ustawSkaleWewn(skala, wokol);
    Q_EMIT Zmieniona();
    return true;
}

bool TNawigacjaMapy::Powieksz(int kroki, std::optional<QPointF> wokol)
{
    if (kroki == 0) return false;
    double nowa = skala_;
    const QList<int>& k = KrokiSkali();
    for (int i = 0; i < std::abs(kroki); ++i) {
        if (kroki > 0) {
            auto it = std::find_if(k.rbegin(), k.rend(), [&](int v) { return v < nowa - 1e-9; });
            if (it != k.rend()) nowa = *it;
        } else {
            auto it = std::find_if(k.begin(), k.end(), [&](int v) { return v > nowa + 1e-9; });
            if (it != k.end()) nowa = *it;
        }
    }
    return UstawSkale(nowa, wokol);
}

void TNawigacjaMapy::Dopasuj()
{
    const QSize a = bezPaskow_.isValid() ? bezPaskow_ : widok_;
    if (a.width() <= 0 || a.height() <= 0 || obraz_.isEmpty()) return;
    double s = 10.0 * std::max(double(obraz_.width()) / a.width(), double(obraz_.height()) / a.height());
    s = std::clamp(s, kMin, kMax);
    // The rounding of the shown size may give one pixel too many; a hair larger scale takes it.
    const double stara = skala_;
    skala_ = s;
    for (int i = 0; i < 8 && s < kMax; ++i) {
        const QSize m = RozmiarMapy();
        if (m.width() <= a.width() && m.height() <= a.height()) break;
        skala_ = s = std::min(kMax, s * 1.0005);
    }
    skala_ = stara;
    dopasowana_ = true;
    if (s != skala_) ustawSkaleWewn(s, std::nullopt);
    przesuniecie_ = ograniczone(QPointF(0, 0));
    Q_EMIT Zmieniona();
}

void TNawigacjaMapy::UstawPrzesuniecie(QPoint p)
{
    const QPoint n = ograniczone(QPointF(p));
    if (n == przesuniecie_) return;
    przesuniecie_ = n;
    Q_EMIT Zmieniona();
}

void TNawigacjaMapy::Przesun(QPoint o) { UstawPrzesuniecie(przesuniecie_ - o); }

void TNawigacjaMapy::Wysrodkuj(QPointF naObrazie)
{
    UstawPrzesuniecie((naObrazie * Wspolczynnik() - QPointF(widok_.width() / 2.0, widok_.height() / 2.0)).toPoint());
}

void TNawigacjaMapy::PokazPunkt(QPointF naObrazie, int margines)
{
    const QPointF q = naObrazie * Wspolczynnik();
    QPoint p = przesuniecie_;
    auto os = [&](double v, int& poz, int widok) {
        if (v - margines < poz) poz = int(std::floor(v - margines));
        else if (v + margines > poz + widok) poz = int(std::ceil(v + margines - widok));
    };
    os(q.x(), p.rx(), widok_.width());
    os(q.y(), p.ry(), widok_.height());
    UstawPrzesuniecie(p);
}

void TNawigacjaMapy::Przywroc(double skala, QPointF srodek, bool dopasowana)
{
    if (dopasowana) {
        Dopasuj();
        return;
    }
    if (skala >= kMin && skala <= kMax && skala != skala_) {
        dopasowana_ = false;
        ustawSkaleWewn(skala, std::nullopt);
    }
    Wysrodkuj(srodek);
    Q_EMIT Zmieniona();
}

const QList<int>& TNawigacjaMapy::KrokiSkali()
{
    static const QList<int> kroki = {3, 4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30, 40, 50};
    return kroki;
}

int TNawigacjaMapy::NajblizszaSkala(double skala, const QList<int>& skale)
{
    int najblizsza = skale.isEmpty() ? 10 : skale.first();
    double odleglosc = 1e9;
    for (int s : skale) {
        const double d = std::abs(std::log(double(s) / std::max(skala, 1.0)));
        if (d < odleglosc - 1e-9) {
            odleglosc = d;
            najblizsza = s;
        }
    }
    return najblizsza;
}

QString TNawigacjaMapy::NazwaSkali(double skala)
{
    const double s = skala >= 1 ? skala : 1;
    auto liczba = [](double v) {
        QString t = QString::number(v, 'f', 2);
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    };
    if (s <= 10) return QStringLiteral("skala %1:1").arg(liczba(10.0 / s));
    return QStringLiteral("skala 1:%1").arg(liczba(s / 10.0));
}

int SasiadWKierunku(QPointF od, QPointF kierunek, const QList<QPointF>& punkty)
{
    const double dl = std::hypot(kierunek.x(), kierunek.y());
    if (dl == 0) return -1;
    const QPointF k = kierunek / dl;
    int najlepszy = -1;
    double koszt = std::numeric_limits<double>::max();
    for (int i = 0; i < punkty.size(); ++i) {
        const QPointF d = punkty[i] - od;
        const double odl = std::hypot(d.x(), d.y());
        if (odl < 0.5) continue; // the county itself (or one at the same point)
        const double cos = (d.x() * k.x() + d.y() * k.y()) / odl;
        if (cos < 0.5) continue; // more than 60° off
        // Straight ahead costs its distance; at 60° off, twice that.
        const double c = odl * (1 + 2 * (1 - cos));
        if (c < koszt) {
            koszt = c;
            najlepszy = i;
        }
    }
    return najlepszy;
}

int NajblizszyPunkt(QPointF do_, const QList<QPointF>& punkty)
{
    int najlepszy = -1;
    double odl = std::numeric_limits<double>::max();
    for (int i = 0; i < punkty.size(); ++i) {
        const QPointF d = punkty[i] - do_;
        const double o = d.x() * d.x() + d.y() * d.y();
        if (o < odl) {
            odl = o;
            najlepszy = i;
        }
    }
    return najlepszy;
}

SasiedztwoPowiatow ZnajdzSasiadow(const TObszaryMapy& obszary, QSize obraz, int przez)
{
    SasiedztwoPowiatow s;
    auto para = [&](const TPowiat* a, const TPowiat* b) {
        if (!a || !b || a == b) return;
        s[a].insert(b);
        s[b].insert(a);
    };
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const TPowiat* a = obszary.PowiatW(x, y);
            if (!a) continue;
            // Across the border to the right and below: the first county after pixels of none.
            for (int d = 1; d <= przez + 1 && x + d < obraz.width(); ++d)
                if (const TPowiat* b = obszary.PowiatW(x + d, y)) {
                    para(a, b);
                    break;
                }
            for (int d = 1; d <= przez + 1 && y + d < obraz.height(); ++d)
                if (const TPowiat* b = obszary.PowiatW(x, y + d)) {
                    para(a, b);
                    break;
                }
        }
    return s;
}

} // namespace qor::mapa
