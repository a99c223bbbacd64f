#include "print/tabele.h"

#include <QPainter>

#include "persistence/blad.h"
#include "print/czcionki.h"
#include "print/rysujhtml.h"
#include "print/wydruk.h"
#include "print/znaczniki.h"

namespace qor {
namespace {

QString rozwin(const QString& t)
{
    QString w = t;
    RozwinZnaczniki(w, true, Wydruk().faktura);
    PrzeliczWciecia(w, Geometria().dpiX, Geometria().tekstLewy, Geometria().tekstPrawy);
    return w;
}

QFont czcionka(SlotCzcionki ogolna, SlotCzcionki faktury) { return CzcionkaSlotu(Wydruk().faktura ? faktury : ogolna).font; }
QFont tekstowa() { return czcionka(SlotCzcionki::TextFont, SlotCzcionki::FakturaTextFont); }
QFont opisowa() { return czcionka(SlotCzcionki::OpisFont, SlotCzcionki::FakturaOpisFont); }
QFont tytulowa() { return czcionka(SlotCzcionki::TitleFont, SlotCzcionki::FakturaTitleFont); }

int wysokoscHtml(QPainter& p, const QString& t, int szerokosc)
{
    if (t.isEmpty()) return 0;
    return RysujHtml(p, t, QRect(0, 0, szerokosc, 1 << 20), true).wysokosc;
}

// A rule as in the before/after blocks: 0.5 mm gap, one-pixel line across, 0.5 mm gap.
void regula(QPainter& p, int& y, const QRect& r)
{
    y += MmNaPikseleY(5);
    p.drawLine(r.left(), y, r.right(), y);
    y += MmNaPikseleY(5);
}

} // namespace

// The markup of a cell up to the end of its first visible word (tags and entities kept, so the
// word is measured in the style the cell gives it); empty when the cell shows no word.
QString PierwszeSlowo(const QString& komorka, QString* slowo)
{
    bool wSlowie = false;
    QString widoczne;
    for (qsizetype i = 0; i < komorka.size(); ++i) {
        const QChar c = komorka.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype k = komorka.indexOf(QLatin1Char('>'), i);
            if (k < 0) break;
            const QStringView tag = QStringView(komorka).mid(i + 1, k - i - 1).trimmed();
            // A line break ends the word as a space does.
            if (wSlowie &&
                (tag.startsWith(QLatin1String("br"), Qt::CaseInsensitive) || tag.startsWith(QLatin1String("hr"), Qt::CaseInsensitive) ||
                 tag.startsWith(QLatin1String("/p"), Qt::CaseInsensitive))) {
                if (slowo) *slowo = TekstBezZnacznikow(widoczne);
                return komorka.left(i);
            }
            // Hidden text is no word.
            if (tag.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0) {
                const qsizetype z = komorka.indexOf(QLatin1String("</z>"), k, Qt::CaseInsensitive);
                if (z < 0) break;
                i = z + 3;
                continue;
            }
            i = k;
            continue;
        }
        if (c.isSpace()) {
            if (wSlowie) {
                if (slowo) *slowo = TekstBezZnacznikow(widoczne);
                return komorka.left(i);
            }
            continue;
        }
        wSlowie = true;
        widoczne += c;
    }
    if (slowo) *slowo = TekstBezZnacznikow(widoczne);
    return wSlowie ? komorka : QString();
}

QStringList KomorkiWiersza(const QString& wiersz, int liczba)
{
    QStringList k = wiersz.split(QLatin1Char('|'));
    while (k.size() < liczba) k << QString();
    return k;
}

UkladTabeli DrukujTabele(ZadanieTabeli& z)
{
    QPainter& p = Plotno();
    UkladTabeli u;
    QStringList brak;
    QStringList& wiersze = z.wiersze ? *z.wiersze : brak;
    const QFont przed = p.font();
    const QPen pioroPrzed = p.pen();

    // 1. heading, footer and the texts around the table
    const QString naglowek = z.naglowek.isEmpty() ? QString() : rozwin(QStringLiteral("<textfont>") + z.naglowek);
    const QString stopka = z.stopka.isEmpty() ? QString() : rozwin(QStringLiteral("<opisfont>") + z.stopka);
    auto tekst = [](const QString& t) { return t.isEmpty() ? QString() : QStringLiteral("<textfont>") + t; };

    QRect r = z.prostokat;
    const int A = r.width();
    // 2. the heading and footer boxes
    p.setFont(tekstowa());
    auto pudla = [&](const QRect& pr, int& dolNaglowka, int& goraStopki) {
        const int hn = naglowek.isEmpty() ? 0 : wysokoscHtml(p, naglowek, pr.width());
        dolNaglowka = naglowek.isEmpty() ? pr.top() : pr.top() + hn + MmNaPikseleY(20);
        const int hs = stopka.isEmpty() ? 0 : wysokoscHtml(p, stopka, pr.width());
        goraStopki = stopka.isEmpty() ? pr.bottom() : pr.bottom() - hs - MmNaPikseleY(20);
    };
    int dolNaglowka = 0, goraStopki = 0;
    pudla(r, dolNaglowka, goraStopki);

    // 3. rows expanded in place; 4. the column count
    int kolumn = 0;
    for (QString& w : wiersze) {
        w = rozwin(w);
        kolumn = std::max(kolumn, int(w.count(QLatin1Char('|'))) + 1);
    }
    if (wiersze.isEmpty()) kolumn = 0;
    QList<QStringList> komorki;
    komorki.reserve(wiersze.size());
    for (const QString& w : wiersze) komorki << KomorkiWiersza(w, kolumn);
    auto fontWiersza = [&](int i) {
        const bool opis = (z.wierszNaglowka && i == 0) || (z.wierszPodsumowania && i == wiersze.size() - 1);
        return opis ? opisowa() : tekstowa();
    };

    // 5. natural widths (the longest word of a caption is never wider than its column's)
    const int mh = MmNaPikseleX(z.marginesPoziomy), mv = MmNaPikseleY(z.marginesPionowy);
    QList<int> s(kolumn, 0);
    for (int i = 0; i < komorki.size(); ++i) {
        p.setFont(fontWiersza(i));
        for (int k = 0; k < kolumn; ++k) {
            const QString& c = komorki[i][k];
            const int w = c.isEmpty() ? 0 : RysujHtml(p, c, QRect(0, 0, A, 1 << 20), true).szerokosc;
            s[k] = std::max(s[k], w + 4 * mh);
        }
    }
    for (int k = 0; k < kolumn && k < z.procenty.size(); ++k)
        if (z.procenty[k] >= 1) s[k] = int(std::floor(z.procenty[k] * double(A) / 100.0 + 0.5));
    const QList<int> przedDopasowaniem = s;

    // 6. fitting
    const int rc = z.kolumnaRozciagana >= 0 && z.kolumnaRozciagana < kolumn ? z.kolumnaRozciagana : -1;
    long long T = 0;
    for (int w : s) T += w;
    if (T > A && rc >= 0 && A - 0.1 * A > double(T - s[rc])) {
        s[rc] = int(A - (T - s[rc]));
    } else if (T > A) {
        long long stale = 0;
        bool cos = false;
        for (int k = 0; k < kolumn; ++k) {
            if (z.staleKolumny.contains(k)) stale += s[k];
            else cos = true;
        }
        if (!cos) throw Blad(kTabelaZaSzeroka);
        const double A2 = double(A - stale), T2 = double(T - stale);
        if (T2 > 0)
            for (int k = 0; k < kolumn; ++k)
                if (!z.staleKolumny.contains(k)) s[k] = int(s[k] * A2 / T2);
    } else if (rc >= 0) {
        s[rc] = int(A - (T - s[rc]));
    }
    // 7.
    long long bezRc = 0;
    for (int k = 0; k < kolumn; ++k)
        if (k != rc) bezRc += s[k];
    if (bezRc > A) throw Blad(kTabelaZaSzeroka);
    // A column the fitting made narrower than the first word of its caption would print that
    // word cut into pieces a letter or two wide: the table is refused with the reason.
    if (z.wierszNaglowka && !komorki.isEmpty()) {
        p.setFont(fontWiersza(0));
        for (int k = 0; k < kolumn; ++k) {
            if (s[k] >= przedDopasowaniem[k]) continue;
            QString slowo;
            const QString poczatek = PierwszeSlowo(komorki[0][k], &slowo);
            if (poczatek.isEmpty()) continue;
            const int potrzeba = RysujHtml(p, poczatek, QRect(0, 0, A, 1 << 20), true).szerokosc + 2 * mh;
            if (s[k] >= potrzeba) continue;
            const double dpi = std::max(1, Geometria().dpiX);
            auto mm = [dpi](int px) { return QString::number(px * 25.4 / dpi, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); };
            throw Blad(QStringLiteral("Tabela nie daje się wydrukować!\r\nKolumna %1 (\u201e%2\u201d) miałaby %3 mm "
                                      "szerokości, a pierwsze słowo jej nagłówka potrzebuje %4 mm; kolumn jest %5.\r\n"
                                      "Zmniejsz czcionkę, wydrukuj w poziomie albo wybierz mniej kolumn.")
                           .arg(k + 1)
                           .arg(slowo)
                           .arg(mm(s[k]))
                           .arg(mm(potrzeba))
                           .arg(kolumn));
        }
    }
    u.szerokosci = s;

    // 8. row heights
    QList<int> lewe(kolumn, 0);
    {
        int x = r.left();
        for (int k = 0; k < kolumn; ++k) {
            lewe[k] = x;
            x += s[k];
        }
    }
    auto pudloKomorki = [&](const QRect& pr, int k, int gora, int dol) {
        const int l = pr.left() + (lewe[k] - r.left()) + mh;
        const int pr_ = std::min(pr.left() + (lewe[k] - r.left()) + s[k] - mh, pr.right());
        return QRect(QPoint(l, gora), QPoint(std::max(l, pr_), dol));
    };
    for (int i = 0; i < komorki.size(); ++i) {
        p.setFont(fontWiersza(i));
        int h = 0;
        for (int k = 0; k < kolumn; ++k) {
            const QString& c = komorki[i][k];
            if (c.isEmpty()) continue;
            const QRect b = pudloKomorki(r, k, 0, 1 << 20);
            h = std::max(h, RysujHtml(p, c, b, true).wysokosc);
        }
        u.wysokosci << h + 2 * mv;
    }

    // 9. start; 10. before the table
    int y = z.pozycja ? *z.pozycja : dolNaglowka;
    if (!z.tekstPrzed.isEmpty()) {
        p.setFont(tytulowa());
        const QString t = rozwin(tekst(z.tekstPrzed));
        y += RysujHtml(p, t, QRect(QPoint(r.left(), y), QPoint(r.right(), r.bottom()))).wysokosc;
    }
    if (!z.tekstPrzed.isEmpty() && !(z.przedLewy.isEmpty() && z.przedPrawy.isEmpty()) && z.liniaPoTeksciePrzed) regula(p, y, r);
    if (!z.przedLewy.isEmpty() || !z.przedPrawy.isEmpty()) {
        const QFont f = tytulowa();
        DrukujDwieKolumny(&y, tekst(z.przedLewy), tekst(z.przedPrawy), false, false, 0, 0, &f, z.podzialPrzed, r);
    }
    y += MmNaPikseleY(15);

    // 11. page furniture
    auto mebleStrony = [&](const QRect& pr, bool pierwsza) {
        const GeometriaStrony& g = Geometria();
        p.setFont(tekstowa());
        if (LiczbaStron() >= 2)
            RysujHtml(p, QString::number(LiczbaStron()), QRect(g.tekstPrawy, g.tekstDolny, MmNaPikseleX(100), MmNaPikseleY(100)));
        if (pierwsza && z.naglowekNaPierwszej && !naglowek.isEmpty()) RysujHtml(p, naglowek, pr);
        if (!stopka.isEmpty()) {
            int dn, gs;
            pudla(pr, dn, gs);
            RysujHtml(p, stopka, QRect(QPoint(pr.left(), gs + MmNaPikseleY(20)), QPoint(pr.right(), pr.bottom())));
        }
    };
    mebleStrony(r, true);

    // 12. rows
    QSet<quint64> bezLinii;
    for (const QPoint& q : z.bezLinii) bezLinii.insert((quint64(quint32(q.x())) << 32) | quint32(q.y()));
    auto nieobramowana = [&](int k, int i) { return bezLinii.contains((quint64(quint32(k)) << 32) | quint32(i)); };
    bool pierwszaStrona = true;
    QRect pr = r;
    p.setPen(pioroPrzed);
    // One row with its cells and rules, its top at y; returns its bottom.
    auto rysujWiersz = [&](int i, int y) {
        const int h = u.wysokosci[i];
        p.setFont(fontWiersza(i));
        int x = pr.left();
        const int dol = y + h;
        for (int k = 0; k < kolumn; ++k) {
            const QString& c = komorki[i][k];
            if (!c.isEmpty()) {
                QRect b = pudloKomorki(pr, k, y + mv, dol);
                RysujHtml(p, c, b);
            }
            const bool bez = nieobramowana(k, i);
            const int prawy = x + s[k];
            if ((z.linieWewnetrzne && k > 0 && !bez) || (z.linieZewnetrzne && k == 0)) p.drawLine(x, y, x, dol);
            if ((z.linieWewnetrzne && k < kolumn - 1 && !bez) || (z.linieZewnetrzne && k == kolumn - 1)) p.drawLine(prawy, y, prawy, dol);
            if (z.liniePoziome && !bez) p.drawLine(x, y, prawy, y);
            if ((z.liniePoziome && i < komorki.size() - 1 && !bez) || (z.liniaPodTabela && i == komorki.size() - 1))
                p.drawLine(x, dol, prawy, dol);
            x = prawy;
        }
        return dol;
    };
    const bool powtarzaj = z.wierszNaglowka && z.powtarzajNaglowek && komorki.size() > 1;
    for (int i = 0; i < komorki.size(); ++i) {
        const int h = u.wysokosci[i];
        // The captions go with the first row: never alone at the foot of a page (unless the two
        // would not fit on any page).
        const bool zPierwszym = i == 0 && powtarzaj && h + u.wysokosci[1] <= goraStopki - dolNaglowka;
        const int potrzeba = zPierwszym ? h + u.wysokosci[1] : h;
        if (y + potrzeba > goraStopki) {
            if (pierwszaStrona) {
                const GeometriaStrony& g = Geometria();
                p.setFont(tekstowa());
                RysujHtml(p, QStringLiteral(">>"), QRect(g.tekstPrawy, g.tekstDolny, MmNaPikseleX(100), MmNaPikseleY(100)));
            }
            const QFont f = p.font();
            const QPen pen = p.pen();
            NowaStronaWydruku();
            p.setFont(f);
            p.setPen(pen);
            pierwszaStrona = false;
            ++u.strony;
            pr = Geometria().obszarTekstu();
            pudla(pr, dolNaglowka, goraStopki);
            y = dolNaglowka;
            if (z.pozycja) *z.pozycja = y;
            mebleStrony(pr, false);
            p.setPen(pioroPrzed);
            // The column captions again at the top of every page the table goes on to.
            if (powtarzaj && i > 0) y = rysujWiersz(0, y);
        }
        y = rysujWiersz(i, y);
    }

    // 13. after the table
    if (!z.poLewy.isEmpty() || !z.poPrawy.isEmpty()) {
        const QFont f = tekstowa();
        DrukujDwieKolumny(&y, tekst(z.poLewy), tekst(z.poPrawy), false, false, 0, 0, &f, z.podzialPo, pr);
    }
    if (!z.tekstPo.isEmpty() && !(z.poLewy.isEmpty() && z.poPrawy.isEmpty()) && z.liniaPrzedTekstemPo) regula(p, y, pr);
    if (!z.tekstPo.isEmpty()) {
        p.setFont(opisowa());
        const QString t = rozwin(tekst(z.tekstPo));
        y += RysujHtml(p, t, QRect(QPoint(pr.left(), y), QPoint(pr.right(), Geometria().tekstDolny))).wysokosc;
    }
    if (z.pozycja) *z.pozycja = y;
    p.setFont(przed);
    p.setPen(pioroPrzed);
    return u;
}

UkladTabeli DrukujDokumentTabeli(const QString& tytul, ZadanieTabeli& z)
{
    RozpocznijWydruk(tytul, true, false, true);
    z.prostokat = Geometria().obszarTekstu();
    z.liniaPodTabela = z.liniePoziome = z.linieZewnetrzne = z.linieWewnetrzne = true;
    const UkladTabeli u = DrukujTabele(z);
    ZakonczWydruk();
    return u;
}

void DrukujKopieTabeli(const QString& tytul, QList<ZadanieTabeli>& kopie, bool liniaCiecia)
{
    RozpocznijWydruk(tytul, true, true, true);
    const GeometriaStrony& g = Geometria();
    const int n = std::max<qsizetype>(1, kopie.size());
    const int S = g.wysokoscTekstu / n;
    int y = g.tekstGorny;
    for (int i = 0; i < kopie.size(); ++i) {
        ZadanieTabeli& z = kopie[i];
        if (i > 0) {
            if (y <= g.tekstGorny + i * S) {
                y = g.tekstGorny + i * S;
                if (liniaCiecia) Plotno().drawLine(0, i * S, g.arkuszPrawy, i * S);
            } else {
                NowaStronaWydruku();
                y = g.tekstGorny;
            }
        }
        z.prostokat = g.obszarTekstu();
        int pozycja = y;
        z.pozycja = &pozycja;
        DrukujTabele(z);
        y = pozycja;
        z.pozycja = nullptr;
    }
    ZakonczWydruk();
}

} // namespace qor
