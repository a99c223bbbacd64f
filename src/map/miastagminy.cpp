#include "map/miastagminy.h"

#include <QDir>

#include "app/okna/kursory.h"
#include "map/model/powiaty.h"
#include "persistence/dziennik.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/srodowisko.h"
#include "persistence/zapis.h"

namespace qor::mapa {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The lines of a list text joined by ", ", empty lines left out (no separator at the end).
QString JednaLinia(const QString& t) { return t.split(kCrLf, Qt::SkipEmptyParts).join(QStringLiteral(", ")); }
} // namespace

QList<LiniaListy> LinieMiastIGmin()
{
    QList<LiniaListy> linie;
    PrzejdzDrzewo(
        [&](int iw, TWojewodztwo& w) {
            app::KursorZajety::Klatka(iw);
            linie.append({QStringLiteral("- województwo %1 -").arg(w.Nazwa), ObiektMapy{&w, nullptr}});
        },
        [&](int, TWojewodztwo&, int, TPowiat& p) {
            try {
                linie.append({QStringLiteral("--- powiat %1 -").arg(p.Nazwa), ObiektMapy{nullptr, &p}});
                linie.append({QStringLiteral("- %1 (siedziba starosty) -").arg(p.Miasto), ObiektMapy{nullptr, &p}});
                if (const QString m = JednaLinia(p.Miasta); !m.isEmpty()) linie.append({QStringLiteral("miasta: ") + m, {}});
                if (const QString g = JednaLinia(p.Gminy); !g.isEmpty()) linie.append({QStringLiteral("gminy: ") + g, {}});
            } catch (...) {
                // the rest of this county's lines is skipped
                Ostrzezenie(QStringLiteral("Lista miast i gmin pominęła część powiatu %1.").arg(p.Nazwa));
            }
        });
    return linie;
}

QString PlikMiastGmin() { return srodowisko().plikDoZapisu(QStringLiteral("miastagminy.dat")); }

bool ZapiszMiastaGminy(const QStringList& linie, const QString& plik)
{
    QByteArray dane;
    for (const QString& l : linie) {
        dane += cp1250::koduj(l);
        dane += "\r\n";
    }
    return ZapiszCalyPlik(plik, dane);
}

void PokazListeMiastIGmin(OknoListyMiast& okno)
{
    TListaWyboru& lista = okno.ListaMiastIGmin();
    QStringList teksty;
    {
        app::KursorZajety kursor;
        lista.Clear();
        for (const LiniaListy& l : LinieMiastIGmin()) {
            lista.Add(l.tekst, l.obiekt);
            teksty.append(l.tekst);
        }
    }
    lista.ItemIndex = -1;
    lista.Filtr = true; // a field above the list narrows it to the lines holding its text
    const bool wybrano = lista.Execute();
    lista.Filtr = false; // the search results share the dialog
    if (wybrano) okno.WybierzWLu(lista.Wybrany());
    const QString plik = PlikMiastGmin();
    if (!ZapiszMiastaGminy(teksty, plik))
        Komunikat(QStringLiteral("!Nie udało się zapisać listy miast i gmin") + kCrLf + QDir::toNativeSeparators(plik));
}

} // namespace qor::mapa
