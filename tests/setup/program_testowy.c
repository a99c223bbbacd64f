/* A small program of the maker for the installer and uninstaller tests: it carries its own
   names and release date in the program-names section, as every program of the maker does. */
#define PARA(k, v) k "\0" v "\0"
__attribute__((section("qor_wersja"), used)) const char blok_wersji[] = "QORWERSJA1\0" PARA("ProductName", PRODUKT)
    PARA("CompanyName", FIRMA) PARA("FileDescription", OPIS) PARA("FileVersion", WERSJA) PARA("Comments", UWAGI) "\0";

int main(void) { return 0; }

#ifdef BEZ_OKIEN
/* A command-line tool: its own block says it has no windows. */
__attribute__((section("qor_wersja"), used)) const char blok_programu[] = "QORPROGRAM1\0" PARA("Okna", "nie") "\0";
#endif
