#include "online/konfiguracja.h"

#include "persistence/srodowisko.h"

#include "persistence/ustawienia.h"

namespace qor::serwis {
namespace {
QString czytaj(const char* klucz, const char* domyslna)
{
    const QString w = Ustawienia::CzytajTekst(Sekcja(), QString::fromUtf8(klucz), QString::fromUtf8(domyslna)).trimmed();
    return w.isEmpty() ? QString::fromUtf8(domyslna) : w;
}
} // namespace

QString Sekcja() { return QStringLiteral("Serwis QOR"); }

QString AdresPomocyTechnicznej() { return czytaj("E-mail pomocy technicznej", "pomoc@qor.example"); }
QString AdresOgolny() { return czytaj("E-mail", "biuro@qor.example"); }
QString OdrzucanaDomena()
{
    return Ustawienia::CzytajTekst(Sekcja(), QStringLiteral("Odrzucana domena"), QStringLiteral("qor.example")).trimmed();
}
QString NumeryFaksu() { return czytaj("Faks", "(00) 000 00 00"); }
QString AdresPocztowy() { return czytaj("Adres pocztowy", "Studio QOR, skrytka pocztowa 1, 00-001 Warszawa"); }
QString Witryna() { return czytaj("Witryna", "www.qor.example"); }
QString StronaNowosci() { return czytaj("Strona nowości", "https://www.qor.example/nowosci/"); }

namespace {
struct StanKonfiguracji {
    QString adresNaChwile;
};
QString& adresNaChwile() { return srodowisko().stan<StanKonfiguracji>().adresNaChwile; }
} // namespace

void UstawAdresSerweraNaChwile(const QString& adres) { adresNaChwile() = adres.trimmed(); }

QString AdresSerwera()
{
    QString a = adresNaChwile().isEmpty() ? czytaj("Serwer aktualizacji", "https://aktualizacje.qor.example/") : adresNaChwile();
    if (!a.endsWith(QLatin1Char('/'))) a += QLatin1Char('/');
    return a;
}

// The maker's public key. Its secret half is kept by the maker only (qor klucze makes a pair).
QString KluczPubliczny() { return czytaj("Klucz publiczny", "ab3f0298ca02c69de592420260a763c9f15552a1e6f8dbb705da80995552fed3"); }

siec::Limity LimityCzasu()
{
    const auto sekundy = [](const char* klucz, int domyslneMs) {
        QString t = Ustawienia::CzytajTekst(Sekcja(), QString::fromUtf8(klucz)).trimmed();
        t.replace(u',', u'.');
        bool ok = false;
        const double s = t.toDouble(&ok);
        return ok && s > 0 && s < 3600 ? qMax(1, int(s * 1000)) : domyslneMs;
    };
    siec::Limity l;
    l.polaczenieMs = sekundy("Limit połączenia", l.polaczenieMs);
    l.przestojMs = sekundy("Limit przestoju", l.przestojMs);
    return l;
}

QString JakoAdresSieciowy(const QString& adres)
{
    const QString a = adres.trimmed();
    if (a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return a;
    return QStringLiteral("https://") + a;
}

} // namespace qor::serwis
