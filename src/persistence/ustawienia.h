#pragma once
// The settings store: the INI file "qor.ini" plus the registry keys "Software\QOR\" + section.
// On Linux the registry is a pair of files (current user, local machine) under the
// configuration folder of the environment object.
#include <QString>
#include <QVariant>

namespace qor {

enum class KorzenRejestru { Klasy = 0, Uzytkownik = 1, Maszyna = 2, Uzytkownicy = 3, Dynamiczne = 4 };
KorzenRejestru KorzenZKodu(int kod);

namespace Rejestr {
// key: a registry path such as "Software\QOR\ścieżki"; name: the value name.
QVariant Czytaj(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& domyslna = {});
bool Zapisz(KorzenRejestru korzen, const QString& klucz, const QString& nazwa, const QVariant& wartosc);
bool Usun(KorzenRejestru korzen, const QString& klucz, const QString& nazwa);
} // namespace Rejestr

namespace Ustawienia {
QString CzytajTekst(const QString& sekcja, const QString& klucz, const QString& domyslny = QString());
bool CzytajBool(const QString& sekcja, const QString& klucz, bool domyslny = false);
int CzytajLiczbe(const QString& sekcja, const QString& klucz, int domyslna = 0);
void ZapiszTekst(const QString& sekcja, const QString& klucz, const QString& wartosc);
void ZapiszBool(const QString& sekcja, const QString& klucz, bool wartosc);
void ZapiszLiczbe(const QString& sekcja, const QString& klucz, int wartosc);
// The INI file alone.
QString CzytajIni(const QString& sekcja, const QString& klucz, const QString& domyslny = QString());
void ZapiszIni(const QString& sekcja, const QString& klucz, const QString& wartosc);
} // namespace Ustawienia

} // namespace qor
