#include "map/model/budowniczy.h"

#include <QFileInfo>
#include <QFile>

#include "map/model/powiaty.h"
#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/porownanie.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"

namespace qor::mapa {
namespace {

const QChar kAmp = QLatin1Char('&');

void DopiszLinie(QString& tekst, const QString& linia)
{
    tekst += linia;
    tekst += QStringLiteral("\r\n");
}

} // namespace

QString PlikZrodlaPowiatow()
{
    // "c:\pomoc\powiaty.win" when it is there, else the copy the program ships.
    QString domyslny = srodowisko().sciezkaWindows(QStringLiteral("c:\\pomoc\\powiaty.win"));
    const QString wydany = srodowisko().plikDoOdczytu(QStringLiteral("powiaty.win"));
    if (!QFileInfo::exists(domyslny) && QFileInfo::exists(wydany)) domyslny = wydany;
    return Ustawienia::CzytajTekst(QStringLiteral("Mapa"), QStringLiteral("PlikPowiatow"), domyslny);
}

WynikBudowy ZbudujPowiaty() { return ZbudujPowiaty(PlikZrodlaPowiatow()); }

WynikBudowy ZbudujPowiaty(const QString& sciezka)
{
    QString blad;
    const auto dane = qor::CzytajZwyklyPlik(sciezka, &blad);
    if (!dane) throw Blad(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(sciezka, blad));
    return ZbudujPowiatyZTekstu(*dane);
}

WynikBudowy ZbudujPowiatyZTekstu(const QByteArray& zawartosc)
{
    ZajetyKursor kursor(Kursor::Zajety);
    WynikBudowy wynik;
    RejestrujTypyPowiatow();
    NowaListaWojewodztw();

    TWojewodztwo* woj = nullptr;
    TPowiat* pow = nullptr;
    bool trybMiast = false, trybGmin = false;

    const QString tekst = cp1250::dekoduj(zawartosc);
    qsizetype poczatek = 0;
    while (poczatek <= tekst.size()) {
        qsizetype koniec = tekst.indexOf(QLatin1Char('\n'), poczatek);
        if (koniec < 0) koniec = tekst.size();
        QString linia = tekst.mid(poczatek, koniec - poczatek);
        poczatek = koniec + 1;
        if (linia.endsWith(QLatin1Char('\r'))) linia.chop(1);
        Obetnij(linia);
        if (linia.isEmpty()) continue;
        const QString male = MaleLitery(linia);

        if (male.contains(QStringLiteral("województwo"))) {
            QString t = linia;
            ZamienWszystko(u"województwo ", u"&", t);
            woj = new TWojewodztwo();
            woj->Nazwa = Pole(kAmp, 2, t);
            woj->ListaPowiatow();
            Wojewodztwa->Add(woj);
            pow = nullptr;
            trybMiast = trybGmin = false;
            ++wynik.wojewodztwa;
            NastepnaKlatkaKursora();
        } else if (male.contains(QStringLiteral("poz. "))) {
            trybMiast = trybGmin = false;
            if (!woj) continue;
            QString t = linia;
            ZamienWszystko(u"powiat ", u"&", t);
            pow = woj->DodajPowiat(new TPowiat());
            pow->Rodzaj = 1;
            pow->Nazwa = Pole(kAmp, 2, t);
            ++wynik.powiaty;
        } else if (male.contains(QStringLiteral("z siedzibą władz"))) {
            trybMiast = trybGmin = false;
            if (!pow) continue;
            QString t = linia;
            ZamienWszystko(u"z siedzibą władz w ", u"&", t);
            ZamienWszystko(u"z siedzibą władz we ", u"&", t);
            pow->Miasto = Pole(kAmp, 2, t);
        } else if (male.contains(QStringLiteral("miasto na prawach powiatu"))) {
            QString t = linia;
            ZamienWszystko(u"miasto na prawach powiatu", u"&", t);
            if (t.contains(QLatin1Char(')'))) t = Pole(QLatin1Char(')'), 2, t);
            t = Pole(kAmp, 1, t);
            Obetnij(t);
            if (t.endsWith(QLatin1Char('-'))) {
                t.chop(1);
                Obetnij(t);
            }
            if (t.isEmpty() || !woj) continue;
            pow = woj->DodajPowiat(new TPowiat());
            pow->Rodzaj = 0;
            pow->Nazwa = t;
            pow->Miasto = t;
            ++wynik.powiaty;
        } else if (male.contains(QStringLiteral("miasto:")) || male.contains(QStringLiteral("miasta:"))) {
            trybMiast = true;
            trybGmin = false;
            QString t = linia;
            ZamienWszystko(u"miasto: ", u"&", t);
            ZamienWszystko(u"miasta: ", u"&", t);
            QString reszta = Pole(kAmp, 2, t);
            Obetnij(reszta);
            if (!reszta.isEmpty() && pow) DopiszLinie(pow->Miasta, reszta);
        } else if (male.contains(QStringLiteral("gminy:"))) {
            trybGmin = true;
            trybMiast = false;
            QString t = linia;
            ZamienWszystko(u"gminy:", u"&", t);
            QString reszta = Pole(kAmp, 2, t);
            Obetnij(reszta);
            if (!reszta.isEmpty() && pow) DopiszLinie(pow->Gminy, reszta);
        } else if (trybGmin) {
            if (pow) DopiszLinie(pow->Gminy, linia);
        } else if (trybMiast) {
            if (pow) DopiszLinie(pow->Miasta, linia);
        } else if (linia != QStringLiteral("obejmujący:")) {
            ++wynik.nieznane;
            Komunikat(QStringLiteral("Nieznane: \r\n") + linia);
        }
    }
    return wynik;
}

} // namespace qor::mapa
