// qor commands for the text, number and date functions: each prints the function's result
// alone on one line.
#include <QDateTime>
#include <QRegularExpression>

#include "persistence/blad.h"
#include "persistence/slownie.h"
#include "persistence/tekst.h"
#include "persistence/zaokraglenie.h"
#include "persistence/zegar.h"
#include "polecenia.h"

using namespace qor;
using namespace qor::narzedzie;

namespace {

bool liczbaArgumentow(Kontekst& k, qsizetype ile, const char* skladnia, int& rc)
{
    if (k.argumenty.size() == ile) return true;
    rc = k.zleArgumenty(QStringLiteral("złe argumenty, składnia: qor %1").arg(QString::fromUtf8(skladnia)));
    return false;
}

// "0" (no date), YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]; false for anything else.
bool czytajDate(const QString& tekst, double& data)
{
    if (tekst == QLatin1String("0")) {
        data = 0;
        return true;
    }
    static const QRegularExpression wzor(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = wzor.match(tekst);
    if (!m.hasMatch()) return false;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime t(0, 0);
    if (m.capturedLength(4) > 0)
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
    if (!d.isValid() || !t.isValid()) return false;
    data = DataNaLiczbe(QDateTime(d, t));
    return true;
}

int zlaData(Kontekst& k, const QString& tekst)
{
    return k.zleArgumenty(QStringLiteral("nieprawidłowa data \"%1\" (oczekiwano RRRR-MM-DD lub RRRR-MM-DDTGG:MM:SS)").arg(tekst));
}

// A decimal amount such as -2.5, 123.45 or 0,05 as ten-thousandths; digits beyond the fourth
// decimal place round the last kept one, an exact half away from zero.
bool czytajKwote(const QString& tekst, Kwota& kwota)
{
    static const QRegularExpression wzor(QStringLiteral("^([+-]?)(\\d{1,14})(?:[.,](\\d+))?$"));
    const auto m = wzor.match(tekst);
    if (!m.hasMatch()) return false;
    qint64 w = m.captured(2).toLongLong() * 10000;
    const QString ulamek = m.captured(3);
    qint64 czesc = 0;
    for (int i = 0; i < 4; ++i) czesc = czesc * 10 + (i < ulamek.size() ? ulamek.at(i).digitValue() : 0);
    if (ulamek.size() > 4 && ulamek.at(4).digitValue() >= 5) ++czesc;
    w += czesc;
    kwota = m.captured(1) == QLatin1String("-") ? -w : w;
    return true;
}

int slownie(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 1, "slownie LICZBA", rc)) return rc;
    bool ok = false;
    const qint64 n = k.argumenty.at(0).toLongLong(&ok);
    if (!ok) return k.zleArgumenty(QStringLiteral("\"%1\" nie jest liczbą całkowitą").arg(k.argumenty.at(0)));
    k.wyjscie << LiczbaSlownie(n) << '\n';
    return 0;
}

int kwota(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 1, "kwota KWOTA", rc)) return rc;
    Kwota kw = 0;
    if (!czytajKwote(k.argumenty.at(0), kw))
        return k.zleArgumenty(QStringLiteral("\"%1\" nie jest kwotą (na przykład -2.5 albo 123.45)").arg(k.argumenty.at(0)));
    k.wyjscie << KwotaSlownie(kw) << '\n';
    return 0;
}

int data(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 2, "data WZORZEC RRRR-MM-DD[TGG:MM:SS]", rc)) return rc;
    double d = 0;
    if (!czytajDate(k.argumenty.at(1), d)) return zlaData(k, k.argumenty.at(1));
    try {
        k.wyjscie << FormatujDate(k.argumenty.at(0), d) << '\n';
    } catch (const Blad& b) {
        return k.zleArgumenty(QStringLiteral("wzorzec albo wynik dłuższy niż 255 znaków (%1)").arg(b.tekst()));
    }
    return 0;
}

int wzgledna(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 1, "wzgledna RRRR-MM-DD", rc)) return rc;
    double d = 0;
    if (!czytajDate(k.argumenty.at(0), d)) return zlaData(k, k.argumenty.at(0));
    k.wyjscie << DataWzgledna(d) << '\n';
    return 0;
}

int czas(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 1, "czas SEKUNDY", rc)) return rc;
    static const QRegularExpression wzor(QStringLiteral("^[+-]?\\d{1,12}(?:[.,]\\d+)?$"));
    QString t = k.argumenty.at(0);
    if (!wzor.match(t).hasMatch()) return k.zleArgumenty(QStringLiteral("\"%1\" nie jest liczbą sekund").arg(t));
    t.replace(u',', u'.');
    const double s = t.toDouble();
    k.wyjscie << CzasTrwania(s / 86400.0) << '\n';
    return 0;
}

int wielkie(Kontekst& k)
{
    if (k.argumenty.isEmpty()) return k.zleArgumenty(QStringLiteral("złe argumenty, składnia: qor wielkie TEKST"));
    k.wyjscie << AdresWielkieLitery(k.argumenty.join(u' ')) << '\n';
    return 0;
}

int numer(Kontekst& k)
{
    int rc = 0;
    if (!liczbaArgumentow(k, 4, "numer PREFIKS NUMER SUFIKS RRRR-MM-DD", rc)) return rc;
    double d = 0;
    if (!czytajDate(k.argumenty.at(3), d)) return zlaData(k, k.argumenty.at(3));
    try {
        k.wyjscie << NumerDokumentu(k.argumenty.at(0), k.argumenty.at(1), k.argumenty.at(2), d) << '\n';
    } catch (const Blad& b) {
        return k.zleArgumenty(QStringLiteral("wzorzec albo wynik dłuższy niż 255 znaków (%1)").arg(b.tekst()));
    }
    return 0;
}

const Rejestracja r1{"slownie", "LICZBA", "liczba całkowita słownie (do 999999999)", slownie};
const Rejestracja r2{"kwota", "KWOTA", "kwota słownie, jak na fakturze i przelewie (np. 123.45)", kwota};
const Rejestracja r3{"data", "WZORZEC RRRR-MM-DD[TGG:MM:SS]", "data według wzorca (mmmmm, %r, %R, d, mm, yyyy, h, nn...)", data};
const Rejestracja r4{"wzgledna", "RRRR-MM-DD", "data względem dzisiejszej (wczoraj, za tydzień...)", wzgledna};
const Rejestracja r5{"czas", "SEKUNDY", "czas trwania (1 godz. 5 min. 3 sek.)", czas};
const Rejestracja r6{"wielkie", "TEKST", "wielkie litery adresu lub nazwy (ul. Armii Krajowej)", wielkie};
const Rejestracja r7{"numer", "PREFIKS NUMER SUFIKS RRRR-MM-DD", "numer dokumentu z wzorców prefiksu i sufiksu", numer};

} // namespace
