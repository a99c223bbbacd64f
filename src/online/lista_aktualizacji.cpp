#include "online/lista_aktualizacji.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "online/konfiguracja.h"
#include "persistence/kodowanie.h"
#include "persistence/porownanie.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

struct Sekcja {
    QString nazwa;
    QStringList linie; // "key=value" lines as they stand (trimmed)
};

QList<Sekcja> czytajIni(const QByteArray& dane)
{
    QList<Sekcja> w;
    const QString tekst = cp1250::dekoduj(dane);
    for (QString linia : tekst.split(u'\n')) {
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(u';')) continue;
        if (linia.startsWith(u'[')) {
            const qsizetype k = linia.indexOf(u']');
            if (k > 0) {
                w.append({linia.mid(1, k - 1).trimmed(), {}});
                continue;
            }
        }
        if (!w.isEmpty()) w.last().linie << linia;
    }
    return w;
}

const Sekcja* sekcja(const QList<Sekcja>& ini, const QString& nazwa)
{
    for (const Sekcja& s : ini)
        if (RowneBezWielkosci(s.nazwa, nazwa)) return &s;
    return nullptr;
}

QString kluczLinii(const QString& linia) { return linia.section(u'=', 0, 0).trimmed(); }
QString wartoscLinii(const QString& linia)
{
    const qsizetype r = linia.indexOf(u'=');
    QString v = r < 0 ? QString() : linia.mid(r + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
    return v.left(1023);
}

// The value of a key (the first line naming it), as a profile read gives it.
QString wartosc(const Sekcja* s, const QString& klucz)
{
    if (!s) return {};
    for (const QString& l : s->linie)
        if (l.contains(u'=') && RowneBezWielkosci(kluczLinii(l), klucz)) return wartoscLinii(l);
    return {};
}

// The key names of a section in file order, read through a buffer of 8192 bytes.
QStringList klucze(const Sekcja* s)
{
    QStringList w;
    if (!s) return w;
    int bajty = 0;
    for (const QString& l : s->linie) {
        if (!l.contains(u'=')) continue;
        const QString k = kluczLinii(l);
        bajty += int(cp1250::koduj(k).size()) + 1;
        if (bajty > 8191) break;
        w << k;
    }
    return w;
}

QString pierwszePole(const QString& t)
{
    qsizetype k = t.size();
    const qsizetype a = t.indexOf(u';'), b = t.indexOf(u'=');
    if (a >= 0) k = a;
    if (b >= 0 && b < k) k = b;
    return t.left(k);
}

QString reszta(const QString& t)
{
    if (const qsizetype r = t.indexOf(u'='); r >= 0) return t.mid(r + 1);
    if (const qsizetype s = t.indexOf(u';'); s >= 0) return t.mid(s + 1);
    return {};
}

} // namespace

QStringList PolaLinii(const QString& linia)
{
    QStringList w;
    QString t = linia;
    for (int k = 0; k < 4; ++k) {
        w << pierwszePole(t).trimmed();
        t = reszta(t);
    }
    return w;
}

ListaAktualizacji CzytajListe(const QByteArray& dane, const QString& produkt)
{
    ListaAktualizacji l;
    const QList<Sekcja> ini = czytajIni(dane);
    l.informacja = wartosc(sekcja(ini, QStringLiteral("Informacja")), QStringLiteral("Informacja"));
    const Sekcja* serwery = sekcja(ini, QStringLiteral("-serwery"));
    QStringList widziane;
    for (const QString& k : klucze(serwery)) {
        if (widziane.contains(k, Qt::CaseInsensitive)) continue;
        widziane << k;
        const QString host = wartosc(serwery, k);
        if (host.endsWith(QLatin1String(".pl"), Qt::CaseInsensitive)) l.serwery << PozycjaSerwera(k, host);
    }
    if (const Sekcja* sumy = sekcja(ini, QStringLiteral("-sumy")))
        for (const QString& k : klucze(sumy)) {
            const QString nazwa = MaleLitery(k);
            if (l.sumy.contains(nazwa)) continue;
            const QString v = wartosc(sumy, k);
            l.sumy.insert(nazwa, v.section(u';', 0, 0).trimmed().toLatin1().toLower());
            bool ok = false;
            const qint64 rozmiar = v.section(u';', 1, 1).trimmed().toLongLong(&ok);
            if (ok && rozmiar >= 0) l.rozmiary.insert(nazwa, rozmiar);
        }
    {
        bool ok = false;
        const qint64 n = wartosc(sekcja(ini, QStringLiteral("-lista")), QStringLiteral("Numer")).toLongLong(&ok);
        l.numer = ok && n > 0 ? n : 0;
    }
    const Sekcja* s = sekcja(ini, produkt);
    l.jestSekcjaProduktu = s && !s->linie.isEmpty();
    if (!s) return l;
    QStringList nazwy;
    for (const QString& linia : s->linie) {
        if (linia.startsWith(QLatin1String("<info>"))) {
            const qsizetype r = linia.indexOf(u'=');
            l.info = r < 0 ? QString() : linia.mid(r + 1).trimmed();
            continue;
        }
        const QStringList p = PolaLinii(linia);
        if (p.contains(QString())) continue;
        if (nazwy.contains(p[0], Qt::CaseInsensitive)) continue; // a name given twice: its first line
        nazwy << p[0];
        l.pliki.append({p[0], p[1], p[2], p[3], BezpiecznaNazwaPliku(p[0])});
    }
    return l;
}

QString TekstInformacji(const QString& informacja)
{
    QString t = informacja;
    ZamienWszystko(u"   ", u"  ", t);
    ZamienWszystko(u"  ", u"\r\n", t);
    ZamienWszystko(u"\r\n\r\n", u"\r\n", t);
    return t;
}

QString PozycjaSerwera(const QString& etykieta, const QString& host)
{
    return SafeFormat(u"%s         %s                                          <z>%s</z>", etykieta, host, host);
}

QString PierwszySerwer() { return QStringLiteral("- zapasowy serwer w Szczecinie"); }

double DataZNaglowka(const QString& linia)
{
    QString t = MaleLitery(linia);
    for (const char16_t* z : {u"last-modified:", u"last-modified", u"GMT", u",", u"  "}) ZamienWszystko(z, u" ", t);
    static const char* kMiesiace[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    int rok = 0, miesiac = 0, dzien = 0, g = 0, m = 0, s = 0;
    for (const QString& slowo : t.split(u' ', Qt::SkipEmptyParts)) {
        for (int i = 0; i < 12; ++i)
            if (slowo == QLatin1String(kMiesiace[i])) miesiac = i + 1;
        bool ok = false;
        const int n = slowo.toInt(&ok);
        if (ok) {
            if (n >= 1 && n <= 31) dzien = n;
            else if (n >= 1999) rok = n;
        }
        if (slowo.count(u':') == 2) {
            const QStringList c = slowo.split(u':');
            g = c[0].toInt();
            m = c[1].toInt();
            s = c[2].toInt();
        }
    }
    if (!rok || !miesiac || !dzien) return 0;
    const QDate d(rok, miesiac, dzien);
    const QTime cz(g, m, s);
    if (!d.isValid()) return 0;
    return DataNaLiczbe(QDateTime(d, cz.isValid() ? cz : QTime(0, 0)));
}

QString EtykietaPliku(const PlikAktualizacji& p, double data, int ostatniDzien)
{
    QString w;
    if (data != 0) {
        w = data > double(ostatniDzien) ? QStringLiteral("<b><u>NOWE!</u></b>") : QStringLiteral("(już było ściągnięte)");
        w += QStringLiteral("<br>") + DataDluga(data);
    }
    return w + SafeFormat(u"<br><b>%s</b> (%s)<br>%s", p.nazwa, p.notatka, p.opis);
}

QString EtykietaOdrzuconego(const PlikAktualizacji& p)
{
    return SafeFormat(u"<b>ODRZUCONY</b> (nieprawidłowa nazwa pliku, nie zostanie pobrany)<br><b>%s</b> (%s)<br>%s", p.nazwa, p.notatka,
                      p.opis);
}

QString FolderDanych()
{
    const auto zUkosnikiem = [](QString f) {
        if (!f.endsWith(u'/')) f += u'/';
        return f;
    };
    const QString program = zUkosnikiem(srodowisko().folderDanych()); // never the read-only program folder
    const QString pulpit = zUkosnikiem(srodowisko().folderPulpitu());
    const QString a = QFileInfo(program).canonicalFilePath(), b = QFileInfo(pulpit).canonicalFilePath();
    if (program == pulpit || (!a.isEmpty() && a == b)) return zUkosnikiem(srodowisko().folderDokumentow());
    return program;
}

bool BezpiecznaNazwaPliku(const QString& nazwa)
{
    if (nazwa.isEmpty() || nazwa == QLatin1String(".") || nazwa == QLatin1String("..")) return false;
    if (nazwa.contains(u'/') || nazwa.contains(u'\\') || nazwa.contains(QChar(0))) return false;
    for (QChar c : nazwa)
        if (c.unicode() < 32) return false;
    return true;
}

namespace {
QString kluczProduktu(const QString& produkt) { return QStringLiteral("Software\\QOR\\") + produkt; }
} // namespace

int OstatniaAktualizacja(const QString& produkt)
{
    return Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, kluczProduktu(produkt), QStringLiteral("Ostatnia aktualizacja"),
                                  QStringLiteral("0"))
        .toInt();
}

void ZapiszOstatniaAktualizacje(const QString& produkt, int dzien)
{
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kluczProduktu(produkt), QStringLiteral("Ostatnia aktualizacja"), QString::number(dzien));
}

qint64 NumerOstatniejListy(const QString& produkt)
{
    return Ustawienia::CzytajTekst(produkt, QStringLiteral("Numer listy aktualizacji"), QStringLiteral("0")).trimmed().toLongLong();
}

void ZapiszNumerOstatniejListy(const QString& produkt, qint64 numer)
{
    Ustawienia::ZapiszTekst(produkt, QStringLiteral("Numer listy aktualizacji"), QString::number(numer));
}

QString TekstPowitania(int ostatniDzien)
{
    if (ostatniDzien == 0) return QStringLiteral("<b>Jeszcze nigdy nie aktualizowałeś programu.</b> Zrób to teraz.");
    return SafeFormat(u"Ostatni raz <b>aktualizowałeś program </b> - %s, czyli <b>%s.</b>",
                      FormatujDate(u"d mmmmm yyyy (dddd)", double(ostatniDzien)), DataWzgledna(double(ostatniDzien)));
}

void DopiszRaportAktualizacji(const QString& tekst)
{
    const QByteArray linia = cp1250::koduj(Zegar::teraz().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral(" - ") +
                                           TekstJednoLiniowy(tekst)) +
                             "\r\n";
    QFile f(FolderDanych() + QStringLiteral("aa.rap"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(linia);
}

QString AdresPliku(int indeksSerwera, const QString& hostSerwera, const QString& sciezka)
{
    QString s = sciezka;
    while (s.startsWith(u'/')) s.remove(0, 1);
    if (indeksSerwera > 0 && hostSerwera.endsWith(QLatin1String(".pl"), Qt::CaseInsensitive))
        return QStringLiteral("https://") + hostSerwera + QStringLiteral("/") + s;
    return serwis::AdresSerwera() + s;
}

} // namespace qor
