#pragma once
// The maker's addresses and the update server: settings of the section "Serwis QOR" of the
// settings store (persistence/ustawienia.h), each with a built-in default. The defaults are
// placeholders of the reserved domain "qor.example"; a real installation sets its own, and tests
// point the server at 127.0.0.1.
#include <QString>

#include "siec/zaplecze_http.h"

namespace qor::serwis {

QString Sekcja(); // "Serwis QOR"

QString AdresPomocyTechnicznej(); // "E-mail pomocy technicznej": recipient of the technical contact
QString AdresOgolny();            // "E-mail": the maker's general address (originator)
QString OdrzucanaDomena();        // "Odrzucana domena": a domain never accepted as the user's address
QString NumeryFaksu();            // "Faks"
QString AdresPocztowy();          // "Adres pocztowy"
QString Witryna();                // "Witryna": the maker's web address shown in messages
QString StronaNowosci();          // "Strona nowości": the what's-new page
QString AdresSerwera();           // "Serwer aktualizacji": base address, always ending with "/"
QString KluczPubliczny();
// For one run (qor aktualizacje --serwer): the server's base address instead of the setting;
// an empty text goes back to the setting.
void UstawAdresSerweraNaChwile(const QString& adres); // "Klucz publiczny": the maker's Ed25519 key (64 hex digits)

// The time limits of the update's requests: "Limit połączenia" (seconds until the reply's
// headers, default 30) and "Limit przestoju" (seconds in which at least 1 kB must arrive,
// default 30); fractions allowed ("0,5").
siec::Limity LimityCzasu();

// The address of the web site as a link (an address without "http://", "https://" or
// "mailto:" gets "https://" in front).
QString JakoAdresSieciowy(const QString& adres);

} // namespace qor::serwis
