// Provisional settings store (plain QSettings files); replaced by the full store.
#include "persistence/ustawienia.h"

#include <QSettings>

#include "persistence/srodowisko.h"

namespace qor {

KorzenRejestru KorzenZKodu(int kod)
{
    switch (kod) {
    case 1: return KorzenRejestru::Uzytkownik;
    case 2: return KorzenRejestru::Maszyna;
    case 3: return KorzenRejestru::Uzytkownicy;
    case 4: return KorzenRejestru::Dynamiczne;
    default: return KorzenRejestru::Klasy;
    }
}

namespace {
QString plik(KorzenRejestru k)
{
    return k == KorzenRejestru::Maszyna ? srodowisko().plikRejestruMaszyny() : srodowisko().plikRejestruUzytkownika();
}
QString pelny(const QString& klucz, const QString& nazwa)
{
    QString k = klucz;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return k + QLatin1Char('/') + nazwa;
}
} // namespace

namespace Rejestr {
QVariant Czytaj(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& domyslna)
{
    QSettings s(plik(korzen), QSettings::IniFormat);
    return s.value(pelny(klucz, nazwa), domyslna);
}
bool Zapisz(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& wartosc)
{
    QSettings s(plik(korzen), QSettings::IniFormat);
    s.setValue(pelny(klucz, nazwa), wartosc);
    s.sync();
    return s.status() == QSettings::NoError;
}
bool Usun(KorzenRejestru korzen, const QString& klucz, const QString& nazwa)
{
    QSettings s(plik(korzen), QSettings::IniFormat);
    s.remove(pelny(klucz, nazwa));
    return true;
}
} // namespace Rejestr

namespace Ustawienia {
QString CzytajIni(const QString& sekcja, const QString& klucz, const QString& domyslny)
{
    QSettings s(srodowisko().plikUstawien(), QSettings::IniFormat);
    return s.value(sekcja + QLatin1Char('/') + klucz, domyslny).toString().replace(QLatin1Char('~'), QLatin1Char('"')).left(200);
}
void ZapiszIni(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    QSettings s(srodowisko().plikUstawien(), QSettings::IniFormat);
    s.setValue(sekcja + QLatin1Char('/') + klucz, QString(wartosc).replace(QLatin1Char('"'), QLatin1Char('~')));
}
QString CzytajTekst(const QString& sekcja, const QString& klucz, const QString& domyslny)
{
    const QString v = CzytajIni(sekcja, klucz);
    if (!v.isEmpty()) return v;
    return Rejestr::Czytaj(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\") + sekcja, klucz, domyslny).toString();
}
bool CzytajBool(const QString& sekcja, const QString& klucz, bool domyslny)
{
    const QString v = CzytajTekst(sekcja, klucz).toLower();
    if (v.isEmpty()) return domyslny;
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("tak") || v == QLatin1String("yes");
}
int CzytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna)
{
    bool ok = false;
    const int v = CzytajTekst(sekcja, klucz).toInt(&ok);
    return ok ? v : domyslna;
}
void ZapiszTekst(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\") + sekcja, klucz, wartosc);
    ZapiszIni(sekcja, klucz, wartosc);
}
void ZapiszBool(const QString& sekcja, const QString& klucz, bool wartosc)
{
    ZapiszTekst(sekcja, klucz, wartosc ? QStringLiteral("True") : QStringLiteral("False"));
}
void ZapiszLiczbe(const QString& sekcja, const QString& klucz, int wartosc) { ZapiszTekst(sekcja, klucz, QString::number(wartosc)); }
} // namespace Ustawienia

} // namespace qor
