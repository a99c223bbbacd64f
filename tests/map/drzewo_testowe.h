#pragma once
// A county tree made by hand for the search tests: voivodeships and counties with their seats,
// postal codes, towns and communes, and the names a search found.
#include <QList>
#include <QStringList>

#include "map/model/powiaty.h"
#include "map/model/szukanie.h"

namespace qor::mapa::test {

inline TPowiat* Powiat(TWojewodztwo* w, quint8 rodzaj, const char* nazwa, const char* miasto, const char* siedziba, const char* kody,
                       QStringList miasta, QStringList gminy)
{
    const QString crlf = QStringLiteral("\r\n");
    auto* p = new TPowiat;
    p->Rodzaj = rodzaj;
    p->Nazwa = QString::fromUtf8(nazwa);
    p->Miasto = QString::fromUtf8(miasto);
    p->Siedziba = QString::fromUtf8(siedziba);
    p->KodyPocztowe = QString::fromUtf8(kody);
    for (const auto& m : miasta) p->Miasta += m + crlf;
    for (const auto& g : gminy) p->Gminy += g + crlf;
    return w->DodajPowiat(p);
}

inline TWojewodztwo* Wojewodztwo(const char* nazwa)
{
    auto* w = new TWojewodztwo;
    w->Nazwa = QString::fromUtf8(nazwa);
    Wojewodztwa->Add(w);
    return w;
}

inline QStringList Nazwy(const QList<WynikSzukania>& w)
{
    QStringList n;
    for (const auto& x : w) n << x.powiat->Nazwa;
    return n;
}

} // namespace qor::mapa::test
