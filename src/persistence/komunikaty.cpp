#include "persistence/komunikaty.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <cmath>

#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"

namespace qor {
namespace {
// The program's title, the key of the messages, the cursor's restore, and whether a message was
// lost (could not be shown).
struct StanKomunikatow {
    QString tytul = QStringLiteral("Okrevia");
    QString klucz = QStringLiteral("-");
    std::function<void()> przywracanieKursora;
    bool utracony = false;
};
StanKomunikatow& stan() { return srodowisko().stan<StanKomunikatow>(); }
QString& tytul() { return stan().tytul; }
QString& klucz() { return stan().klucz; }
std::function<void()>& przywracanieKursora() { return stan().przywracanieKursora; }
} // namespace

QString TytulAplikacji() { return tytul(); }
void UstawTytulAplikacji(const QString& t) { tytul() = t; }
bool KomunikatUtracony() { return stan().utracony; }
void UstawKomunikatUtracony(bool u) { stan().utracony = u; }
QString KluczKomunikatu() { return klucz(); }
void UstawPrzywracanieKursora(std::function<void()> f) { przywracanieKursora() = std::move(f); }

void PodzielKomunikat(const QString& tekst, QString& naglowek, QString& szczegoly)
{
    const qsizetype cr = tekst.indexOf(QLatin1Char('\r'));
    const qsizetype lf = tekst.indexOf(QLatin1Char('\n'));
    const qsizetype p = cr >= 0 ? cr : lf;
    if (p < 0) {
        naglowek = tekst.trimmed();
        szczegoly.clear();
        return;
    }
    naglowek = tekst.left(p).trimmed();
    qsizetype reszta = p + 1;
    if (cr >= 0 && reszta < tekst.size() && tekst.at(reszta) == QLatin1Char('\n')) ++reszta;
    szczegoly = tekst.mid(reszta).trimmed();
}

QString NaZnaczniki(const QString& tekst)
{
    QString w;
    w.reserve(tekst.size() + 16);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r') && i + 1 < tekst.size() && tekst.at(i + 1) == QLatin1Char('\n')) {
            w += QStringLiteral("<br>");
            ++i;
        } else if (c.unicode() < 32) {
            w += QLatin1Char(' ');
        } else {
            w += c;
        }
    }
    return w;
}

QString BezZnacznikow(const QString& naglowek)
{
    QString h = naglowek;
    for (QChar z : {QLatin1Char('!'), QLatin1Char('*'), QLatin1Char('%')})
        while (h.size() >= 2 && h.front() == z) h.remove(0, 1);
    return h;
}

QStringList UkladUwagi::obrazy() const
{
    QStringList w;
    if (obrazInfo) w << QStringLiteral("info");
    if (obrazStop) w << QStringLiteral("stop");
    if (obrazWykrzyknik) w << QStringLiteral("wykrzyknik");
    if (obrazPytanie) w << QStringLiteral("pytanie");
    return w;
}

UkladUwagi UkladUwagi::utworz(const QString& t, const QString& naglowek, const QString& szczegoly, const QString& informacja,
                              const QString& k, bool oferujWyciszenie, int limitSekund)
{
    UkladUwagi u;
    u.tytul = t;
    u.obrazInfo = naglowek.startsWith(QLatin1Char('*'));
    u.obrazWykrzyknik = t.contains(QLatin1Char('!')) || naglowek.contains(QLatin1Char('!'));
    u.obrazStop = t.startsWith(QLatin1Char('%')) || naglowek.startsWith(QLatin1Char('%'));
    u.obrazPytanie = t.contains(QLatin1Char('?')) || naglowek.contains(QLatin1Char('?'));
    const QString h = BezZnacznikow(naglowek);
    u.pytanie = h.contains(QLatin1Char('?'));
    u.anulujWidoczny = u.pytanie || !szczegoly.isEmpty();
    u.wiadomosc = szczegoly.isEmpty() ? NaZnaczniki(h)
                                      : QStringLiteral("<b>") + NaZnaczniki(h) + QStringLiteral("</b><br>   ") + NaZnaczniki(szczegoly);
    u.limitTykniec = limitSekund < 0 ? limitSekund : (1000 / kInterwalMs) * limitSekund;
    u.wyciszenieWidoczne = oferujWyciszenie;
    u.klucz = oferujWyciszenie ? k : QStringLiteral("-");
    u.informacja = informacja;
    return u;
}

UkladUwagi UkladUwagi::zZapytania(const Zapytanie& z)
{
    return utworz(z.pole(QStringLiteral("tytul")).toString(), z.pole(QStringLiteral("naglowek")).toString(),
                  z.pole(QStringLiteral("szczegoly")).toString(), z.pole(QStringLiteral("informacja")).toString(),
                  z.pole(QStringLiteral("klucz")).toString(), z.pole(QStringLiteral("oferujWyciszenie")).toBool(),
                  z.pola.contains(QStringLiteral("limitSekund")) ? z.pole(QStringLiteral("limitSekund")).toInt() : 122);
}

OdliczanieUwagi::Stan OdliczanieUwagi::tyknij()
{
    Stan s;
    if (limit_ < 0) return s;
    s.postep = limit_ > 0 ? int(std::floor(licznik_ * 100.0 / limit_ + 0.5)) : 100;
    s.paskWidoczny = s.postep > 35;
    s.czasWidoczny = s.postep > 30;
    s.tekstCzasu = QStringLiteral("okienko zniknie za %1 sek.\r\n(możesz zamknąć je sam)")
                       .arg((limit_ - licznik_) / (1000 / UkladUwagi::kInterwalMs) + 1);
    s.zamknij = licznik_ > limit_;
    ++licznik_;
    return s;
}

QString PlikStraconychKomunikatow() { return QDir(srodowisko().folderDanych()).filePath(QStringLiteral("!Stracone komunikaty.log")); }

QString LiniaStraconegoKomunikatu(const QDateTime& kiedy, const QString& t, const QString& wiadomosc)
{
    return kiedy.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral(" - ") + t + QStringLiteral(": ") + wiadomosc;
}

bool DopiszStraconyKomunikat(const QString& t, const QString& wiadomosc)
{
    const QByteArray linia = cp1250::koduj(LiniaStraconegoKomunikatu(Zegar::teraz(), t, wiadomosc)) + "\r\n";
    for (const QString& plik :
         {PlikStraconychKomunikatow(), QDir(srodowisko().folderKonfiguracji()).filePath(QStringLiteral("!Stracone komunikaty.log"))}) {
        QFile f(plik);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(linia) == linia.size()) return true;
    }
    return false;
}

int OknoUwagi(const QString& t, const QString& naglowek, const QString& szczegoly, const QString& informacja, const QString& k,
              bool oferujWyciszenie, int limitSekund)
{
    stan().utracony = false;
    klucz() = oferujWyciszenie ? k : QStringLiteral("-");
    if (limitSekund == 0) return 1;
    if (oferujWyciszenie && Ustawienia::CzytajBool(QStringLiteral("DontShowAgain"), k, false)) return 1;
    const UkladUwagi u = UkladUwagi::utworz(t, naglowek, szczegoly, informacja, k, oferujWyciszenie, limitSekund);
    Zapytanie z{QStringLiteral("uwaga"),
                {{QStringLiteral("tytul"), t},
                 {QStringLiteral("naglowek"), naglowek},
                 {QStringLiteral("szczegoly"), szczegoly},
                 {QStringLiteral("informacja"), informacja},
                 {QStringLiteral("klucz"), klucz()},
                 {QStringLiteral("oferujWyciszenie"), oferujWyciszenie},
                 {QStringLiteral("limitSekund"), limitSekund},
                 {QStringLiteral("wiadomosc"), u.wiadomosc},
                 {QStringLiteral("obrazy"), u.obrazy()},
                 {QStringLiteral("przyciskOK"), u.przyciskOK()},
                 {QStringLiteral("przyciskAnuluj"), u.przyciskAnuluj()},
                 {QStringLiteral("anulujWidoczny"), u.anulujWidoczny},
                 {QStringLiteral("limitTykniec"), u.limitTykniec}}};
    const QVariant v = zapytaj(z);
    if (v.typeId() == QMetaType::QString && v.toString() == QLatin1String("czas")) {
        // Nobody answered: the dialog closed itself as if OK had been pressed.
        DopiszStraconyKomunikat(t, u.wiadomosc);
        stan().utracony = true;
        return 1;
    }
    const int r = v.isValid() ? v.toInt() : 1;
    return r == 2 ? 2 : 1;
}

bool KomunikatDwa(const QString& naglowek, const QString& szczegoly)
{
    return OknoUwagi(TytulAplikacji(), naglowek, szczegoly, QString(), QString(), false, 122) == 1;
}

bool Komunikat(const QString& tekst)
{
    QString n, s;
    PodzielKomunikat(tekst, n, s);
    return KomunikatDwa(n, s);
}

bool KomunikatZInfo(const QString& naglowek, const QString& szczegoly, const QString& informacja)
{
    return OknoUwagi(TytulAplikacji(), naglowek, szczegoly, informacja, QString(), false, 122) == 1;
}

bool KomunikatZKluczem(const QString& tekst, const QString& k, bool oferujWyciszenie)
{
    QString n, s;
    PodzielKomunikat(tekst, n, s);
    return OknoUwagi(TytulAplikacji(), n, s, QString(), k, oferujWyciszenie, 122) == 1;
}

void ZglosBlad(const QString& tekst)
{
    if (przywracanieKursora()) przywracanieKursora()();
    QString t = tekst;
    if (t.size() > 1 && !t.startsWith(QLatin1Char('%'))) t.prepend(QLatin1Char('%'));
    throw Blad(t);
}

} // namespace qor
