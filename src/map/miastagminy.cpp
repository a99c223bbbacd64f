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

QString JednaLinia(const QString& t)
{
    QString w = t;
    w.replace(kCrLf, QStringLiteral(", "));
    return w;
}
} // namespace

QList<LiniaListy> LinieMiastIGmin()
{
    QList<LiniaListy> linie;
    PrzejdzDrzewo(
        [&](int iw, TWojewodztwo& w) {
            app::KursorZajety::Klatka(iw);
            linie.append({QStringLiteral("- %1 -").arg(w.Nazwa), ObiektMapy{&w, nullptr}});
        },
        [&](int, TWojewodztwo&, int, TPowiat& p) {
            try {
                linie.append({QStringLiteral("--- powiat %1 -").arg(p.Nazwa), ObiektMapy{nullptr, &p}});
                linie.append({QStringLiteral("- %1 (siedziba starosty) -").arg(p.Miasto), ObiektMapy{nullptr, &p}});
                if (!p.Miasta.isEmpty()) linie.append({JednaLinia(p.Miasta), {}});
                if (!p.Gminy.isEmpty()) linie.append({JednaLinia(p.Gminy), {}});
            } catch (...) {
                // the rest of this county's lines is skipped
                Ostrzezenie(QStringLiteral("Lista miast i gmin pominęła część powiatu %1.").arg(p.Nazwa));
            }
        });
    return linie;
}

QString PlikMiastGmin() { return QDir(srodowisko().folderProgramu()).filePath(QStringLiteral("miastagminy.dat")); }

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
    if (lista.Execute()) okno.WybierzWLu(lista.Wybrany());
    const QString plik = PlikMiastGmin();
    if (!ZapiszMiastaGminy(teksty, plik))
        Komunikat(QStringLiteral("!Nie udało się zapisać listy miast i gmin") + kCrLf + QDir::toNativeSeparators(plik));
}

} // namespace qor::mapa
