// The self-installer and the uninstaller without their windows, for the package test, which runs
// them as another user: "instaluj SOURCE" installs every program of SOURCE (an unpacked package
// tree) into the default target; "usun PROGRAM" runs the uninstaller as PROGRAM with
// "wywal wszystko" and every question answered yes (the eraser then removes PROGRAM once this
// process has ended). It prints the record of what the installer wrote, one path a line.
// "aktualizuj PRODUCT SERVER" runs the automatic update without its window: the signed list of
// SERVER, then every file it offers; it prints "pobrane: N" and, for every file, the path the
// program reads it from now.
// "odtworz ARCHIVE" restores every data file of a big copy as "Odtwórz z tej kopii" does, with the
// big copy made first; it prints "odtworzone" when it restored.
#include <QCoreApplication>
#include <cstdio>

#include "app/odtwarzanie.h"
#include "online/aktualizacja.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "online/konfiguracja.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "setup/instalator.h"
#include "setup/szukanie.h"
#include "setup/usuwator.h"
#include "setup/zapis_instalacji.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    qor::OdpowiadaczSkryptowy odpowiedzi;
    odpowiedzi.ustawDomyslna(QStringLiteral("uwaga"), 1);
    qor::ustawOdpowiadacz(&odpowiedzi);
    if (a.value(1) == QLatin1String("instaluj") && a.size() == 3) {
        qor::setup::ModelInstalatora m;
        m.zrodlo = qor::setup::ZUkosnikiem(a[2]);
        m.SzukajProgramow();
        m.ZbierzPliki();
        m.KopiujPliki();
    } else if (a.value(1) == QLatin1String("usun") && a.size() == 3) {
        qor::srodowisko().ustawPlikProgramu(a[2]);
        qor::setup::ModelUsuwatora u;
        u.wybor = qor::setup::WywalWszystko;
        for (int s = qor::setup::StronaProgramy; s <= qor::setup::StronaIni; ++s) u.Szukaj(s);
        u.Szukaj(qor::setup::StronaPodsumowanie);
        u.Usun();
    } else if (a.value(1) == QLatin1String("aktualizuj") && a.size() == 4) {
        qor::serwis::UstawAdresSerweraNaChwile(a[3]);
        qor::TAutoAktualizacja akt(a[2]);
        if (!akt.PobierzListe()) return 1;
        QList<int> wszystkie;
        for (int i = 0; i < akt.Lista().pliki.size(); ++i) wszystkie << i;
        std::printf("pobrane: %d\n", akt.PobierzWybrane(wszystkie, {}));
        for (const auto& p : akt.Lista().pliki) std::printf("%s\n", qor::srodowisko().plikDoOdczytu(p.nazwa).toUtf8().constData());
        return 0;
    } else if (a.value(1) == QLatin1String("odtworz") && a.size() == 3) {
        qor::RejestrujTypyPodstawowe();
        for (int k = 0; k < qor::LiczbaRodzajow; ++k) qor::ResolveDataPath(k, QString(), false);
        qor::UstawKoniecPoOdtworzeniu([] {});
        qor::UstawOknoOdtwarzania([](const QString& archiwum) {
            qor::TOdtwarzanieKopii t(archiwum);
            t.Wczytaj();
            QList<int> wszystkie;
            for (int i = 0; i < t.Pozycje().size(); ++i)
                if (!t.Pozycje()[i].cel.isEmpty()) wszystkie << i;
            return t.OdtworzZaznaczone(wszystkie) > 0;
        });
        if (!qor::OdtworzZTejKopii(a[2], true)) return 1;
        std::printf("odtworzone\n");
        return 0;
    } else {
        std::fprintf(stderr, "użycie: pomocnik_instalatora instaluj ŹRÓDŁO | usun PROGRAM | aktualizuj PRODUKT SERWER\n");
        return 2;
    }
    for (const QString& p : qor::setup::Zainstalowane()) std::printf("%s\n", p.toUtf8().constData());
    for (const QString& p : qor::setup::Zainstalowane(QStringLiteral("folder"))) std::printf("%s/\n", p.toUtf8().constData());
    return 0;
}
