#include "print/kratki.h"

#include <QPainter>

#include "persistence/zaokraglenie.h"
#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/rysujhtml.h"
#include "print/wydruk.h"

namespace qor {
namespace {

enum class Kreska { Brak, Znaczek, Pelna };

QChar litera(const QString& wzor, int i, int n, int styl)
{
    if (i < 0 || i >= n) return QChar();
    if (i < wzor.size()) return wzor.at(i).toUpper();
    if (styl & KratkiSlowo) {
        if (i == 0) return QLatin1Char('L');
        if (i == n - 1) return QLatin1Char('J');
    }
    return QLatin1Char('_');
}

// The separators of cell i: left and right.
std::pair<Kreska, Kreska> kreski(const QString& wzor, int i, int n, int styl)
{
    const QChar c = litera(wzor, i, n, styl), poprz = litera(wzor, i - 1, n, styl), nast = litera(wzor, i + 1, n, styl);
    const auto P = Kreska::Pelna, Z = Kreska::Znaczek;
    switch (c.unicode()) {
    case 'U': return {P, P};
    case 'L': return {P, Z};
    case 'J': return {Z, P};
    case '_': return {Z, Z};
    case 'Z': return {Z, nast != QLatin1Char('Z') ? P : Z};
    case 'G': return {poprz != QLatin1Char('G') ? P : Z, Z};
    case 'M':
    case 'R': return {poprz != c ? P : Z, nast != c ? P : Z};
    default: return {Kreska::Brak, Kreska::Brak};
    }
}

QFont przeskaluj(QFont f, double skala)
{
    if (skala > 0 && skala != 1.0) {
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * skala);
        else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, ZaokraglijInt(f.pixelSize() * skala)));
    }
    return f;
}

} // namespace

int DrukujKratki(QPainter& p, const QRect& r, const QFont& czcionka, bool calyTekst, bool bezTla, int styl, const QString& wzor,
                 const QString& tekst, const QColor& linie, const QColor& tlo, int liczba, double skala)
{
    if (liczba <= 0) return 0;
    p.save();
    const double w = double(r.width()) / liczba;
    const int h = r.height();
    if (!bezTla) p.fillRect(r, tlo);
    const double grubosc = std::max(1.0, w / 5.0);
    const int znaczek = std::max(1, h / 5);
    const QFont f = przeskaluj(czcionka, skala);
    const bool wielkie = OpcjeDruku().czerwoneWielkieLitery || (styl & KratkiWielkieLitery);
    auto krawedz = [&](double x, Kreska k) {
        if (k == Kreska::Brak || (k == Kreska::Znaczek && !(styl & KratkiZnaczki))) return;
        const int wys = k == Kreska::Pelna ? h : znaczek;
        p.fillRect(QRectF(x - grubosc / 2, r.bottom() + 1 - wys, grubosc, wys), linie);
    };
    for (int i = 0; i < liczba; ++i) {
        const double x0 = r.left() + i * w, x1 = x0 + w;
        const auto [lewa, prawa] = kreski(wzor, i, liczba, styl);
        krawedz(x0, lewa);
        krawedz(x1, prawa);
        const QChar c = litera(wzor, i, liczba, styl);
        p.setPen(QPen(linie, 0));
        if (styl & KratkiLinieBoczne) {
            p.drawLine(QPointF(x0, r.top()), QPointF(x0, r.bottom()));
            p.drawLine(QPointF(x1, r.top()), QPointF(x1, r.bottom()));
        }
        if ((styl & KratkiLiniaDol) && c != QLatin1Char(' ')) p.drawLine(QPointF(x0, r.bottom()), QPointF(x1, r.bottom()));
        if ((styl & KratkiLiniaGora) && c != QLatin1Char(' ')) p.drawLine(QPointF(x0, r.top()), QPointF(x1, r.top()));
        const QRectF kom(x0, r.top(), w, h);
        // The decimal comma between the złoty and the grosze cells.
        if (c == QLatin1Char('G') && litera(wzor, i - 1, liczba, styl) == QLatin1Char('Z')) {
            QFont pf = f;
            pf.setBold(true);
            p.setFont(pf);
            const QRectF miejsce(x0 - w / 4, r.top() + h / 3.0, w / 2, h * 2 / 3.0);
            if (styl & KratkiBialyPrzecinek) {
                p.setPen(Qt::white);
            } else {
                p.fillRect(QRectF(x0 - grubosc, r.bottom() - h / 2.0, 2 * grubosc, h / 2.0), Qt::white);
                p.setPen(linie);
            }
            p.drawText(miejsce, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral(","));
        }
        if (calyTekst) continue;
        QString znak = i < tekst.size() ? QString(tekst.at(i)) : QString();
        if (znak.trimmed().isEmpty()) {
            QString jednostka;
            if (c == QLatin1Char('Z')) jednostka = QStringLiteral("zł");
            else if (c == QLatin1Char('G')) jednostka = QStringLiteral("gr");
            else if (c == QLatin1Char('M') || c == QLatin1Char('R')) jednostka = QString(c);
            if (!jednostka.isEmpty()) {
                p.setFont(f);
                p.setPen(linie);
                p.drawText(kom, Qt::AlignCenter, jednostka);
            }
            continue;
        }
        if (wielkie) znak = znak.toUpper();
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(kom, Qt::AlignCenter, znak);
    }
    if (calyTekst && !tekst.isEmpty()) {
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral(" ") + (wielkie ? tekst.toUpper() : tekst));
    }
    p.restore();
    return ZaokraglijInt(w);
}

QRect PoleFormularza(int x, int y, int prawyX, bool bezGoryIDolu, bool calyTekst, int liczba, const QString& wzor, const QString& tekst)
{
    QPainter& p = Plotno();
    if (OpcjeDruku().inteligentny && tekst.size() > liczba) liczba = int(tekst.size());
    const QRect r(QPoint(x, y), QSize(prawyX - x + 1, MmNaPikseleY(55)));
    const QColor linie = OpcjeDruku().czerwoneLinie;
    DrukujKratki(p, r, CzcionkaSlotu(SlotCzcionki::CzerwoneDruki).font, calyTekst, false, KratkiZnaczki, wzor, tekst, linie, Qt::white,
                 liczba);
    if (!bezGoryIDolu) {
        p.save();
        p.setPen(QPen(linie, 0));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.restore();
    }
    return r;
}

QRect PoleFormularzaZOpisem(int x, int y, int prawyX, bool bezGoryIDolu, bool calyTekst, int liczba, const QString& wzor,
                            const QString& tekst, const QString& opis)
{
    QPainter& p = Plotno();
    p.save();
    const CzcionkaDruku& c = CzcionkaSlotu(SlotCzcionki::CzerwoneDrukiOpis);
    p.setFont(c.font);
    p.setPen(c.kolor);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(Qt::white);
    const QFontMetrics m(c.font, p.device());
    p.drawText(x + MmNaPikseleX(30), y - m.descent(), opis);
    p.restore();
    return PoleFormularza(x, y, prawyX, bezGoryIDolu, calyTekst, liczba, wzor, tekst);
}

bool DrukujLinijkeIPasery()
{
    try {
        RozpocznijWydruk(QStringLiteral("Linijka i pasery"), false, false, false);
        QPainter& p = Plotno();
        const GeometriaStrony& g = Geometria();
        p.save();
        p.setPen(QPen(Qt::black, 0));
        QFont opis = CzcionkaSlotu(SlotCzcionki::OpisFont).font;
        p.setFont(opis);
        const QFontMetrics m(opis, p.device());
        auto dlugosc = [](int mm) { return mm % 10 == 0 ? 50 : (mm % 5 == 0 ? 35 : 20); };
        // The horizontal ruler along the top of the text area, from the printable area's left edge.
        for (int mm = 15; mm <= 350; ++mm) {
            const int x = MmNaPikseleX(mm * 10);
            const int y0 = g.tekstGorny, y1 = y0 + MmNaPikseleY(dlugosc(mm));
            p.drawLine(x, y0, x, y1);
            if (mm % 10 == 0 && mm > 25) {
                const QString t = QString::number(mm);
                p.drawText(x - m.horizontalAdvance(t), y1 + m.ascent(), t);
            }
        }
        // The vertical ruler along the left edge, from the printable area's top edge.
        for (int mm = 15; mm <= 350; ++mm) {
            const int y = MmNaPikseleY(mm * 10);
            const int x0 = g.tekstLewy, x1 = x0 + MmNaPikseleX(dlugosc(mm));
            p.drawLine(x0, y, x1, y);
            if (mm % 10 == 0 && mm > 25) p.drawText(x1 + MmNaPikseleX(5), y - m.descent(), QString::number(mm));
        }
        // Registration marks 10 mm inside each corner of the text area.
        const int promien = MmNaPikseleX(50);
        const int dx = MmNaPikseleX(100), dy = MmNaPikseleY(100);
        for (const QPoint c : {QPoint(g.tekstLewy + dx, g.tekstGorny + dy), QPoint(g.tekstPrawy - dx, g.tekstGorny + dy),
                               QPoint(g.tekstLewy + dx, g.tekstDolny - dy), QPoint(g.tekstPrawy - dx, g.tekstDolny - dy)}) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, promien, promien);
            const int k = promien * 3 / 2;
            p.drawLine(c.x() - k, c.y(), c.x() + k, c.y());
            p.drawLine(c.x(), c.y() - k, c.x(), c.y() + k);
        }
        // The four colour bars.
        const char* nazwy[] = {"cyan", "magenta", "yellow", "black"};
        for (int b = 0; b < 4; ++b) {
            const int gora = g.tekstGorny + MmNaPikseleY((40 + 20 * b) * 10);
            const int lewa = g.tekstLewy + MmNaPikseleX(200), prawa = g.tekstLewy + MmNaPikseleX(700);
            p.setPen(Qt::black);
            p.drawText(QRect(QPoint(lewa, gora - m.height()), QPoint(prawa, gora - 1)), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::fromLatin1(nazwy[b]));
            for (int i = 0; i <= 10; ++i) {
                const int v = ZaokraglijInt(i * 25.5);
                QColor k;
                switch (b) {
                case 0: k = QColor(v, 255, 255); break;
                case 1: k = QColor(255, v, 255); break;
                case 2: k = QColor(255, 255, v); break;
                default: k = QColor(v, v, v); break;
                }
                const QRect kw(lewa + MmNaPikseleX(i * 50), gora, MmNaPikseleX(50), MmNaPikseleY(50));
                p.fillRect(kw, k);
                p.drawText(QRect(kw.left(), kw.bottom() + 1, kw.width(), m.height()), Qt::AlignHCenter | Qt::AlignTop,
                           QString::number(100 - 10 * i));
            }
        }
        p.restore();
        const QRect tekst(QPoint(g.tekstLewy + MmNaPikseleX(200), g.tekstGorny + MmNaPikseleY(1200)), QPoint(g.tekstPrawy, g.tekstDolny));
        DrukujAkapit(nullptr,
                     QStringLiteral("<textfont><b>Ten wydruk próbny pokazuje możliwości Twojej drukarki.</b><hr>Linijka zaczyna się w "
                                    "miejscu, gdzie drukarka myśli, że jest brzeg strony. Zobacz, ile miejsca nie mogło być zadrukowane "
                                    "- czyli jaki kawałek linijki został obcięty.<br>Pasy kolorów pokazują drukowanie podstawowych barw "
                                    "drukarskich. Jeśli masz dostęp do wzorca kolorów Pantone lub podobnego, porównaj je. Może się "
                                    "przestraszysz...<br>Pasery drukarskie (te kółka z celownikami) pokazują pasowanie kolorów. Jeśli "
                                    "jest poprawne, będą składały się z czarnej kreski. Jeśli są błędy, kolory będą rozjechane. Widzisz "
                                    "przy okazji także najcieńszą linię, jaką umie wydrukować Twoja drukarka.<br>Złóż teraz kartkę "
                                    "dokładnie we czworo i zobacz pod światło, czy małe pasery w rogach zachodzą na siebie. Jeśli tak "
                                    "nie jest, znaczy to, że Twoja drukarka krzywo podaje papier. A zatem i wydruki będą krzywo "
                                    "drukowane na kartce..."),
                     tekst);
        ZakonczWydruk();
        return true;
    } catch (...) {
        // An error is swallowed; a job left open is ended by the next job's busy check.
        return false;
    }
}

} // namespace qor
