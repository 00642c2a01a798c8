/*
 * Holds constant data only: two English texts and a table that pairs a language tag with two
 * messages. One message reports that the localized resources could not be loaded, the other that
 * the system's language setting does not suit the application. The English texts stand apart
 * because two rows share them, the one for English and the untagged one at the end. The constants
 * are inline, so several source files can include the header and still share one definition. The
 * compiler must read this source as UTF-8, or the non-ASCII letters in the table come out garbled.
 */
#pragma once
// The texts of the start-up messages, each row in its own language. Kept in
// UTF-8 source as UTF-16 literals.
#include "LanguageCodes/StartupMessages.h"

namespace LC {

// Used by the "en" row and by the closing row with the empty tag, so a change here alters both.
// The two pieces are joined by the compiler, and the space before the closing quote of the first
// is what separates "the" from "application".
inline constexpr char16_t kEnglishResourceFailure[] =
    u"The localized resource files for this application could not be loaded. Please reinstall or repair the "
    u"application and try again.";
inline constexpr char16_t kEnglishUnsupportedLanguage[] =
    u"This application does not support the current OS language. Please open the \u201CRegional and Language "
    u"Options\u201D control panel from the Windows Start menu. Then, in the Advanced tab (in Vista, the "
    u"Administrative tab), change the \"Language for non-Unicode programs\" setting to match the application "
    u"language.";

// Each row holds the tag, the resource failure text and the unsupported language text, in that
// order. The extra element is the closing row, whose empty tag carries the English texts, so it
// must stay last. A new language needs a higher kStartupMessageLanguageCount, or the initializers
// no longer fit. Tags are sorted and use "_", as in "pt_BR", whereas LanguageTag::FullTag writes
// "pt-BR"; parsing makes the two equal, a plain text comparison does not. Only a comma parts a
// row's two messages; without it the compiler would join them into one.
inline constexpr StartupMessageRow kStartupMessageRows[kStartupMessageLanguageCount + 1] = {
    {"ar",
     u"تعذر تحميل ملفات الموارد المترجمة لهذا التطبيق. يرجى إعادة تثبيت التطبيق أو إصلاحه ثم المحاولة مرة أخرى.",
     u"لا يدعم هذا التطبيق لغة نظام التشغيل الحالية. يرجى فتح لوحة التحكم \"الخيارات الإقليمية وخيارات اللغة\" من "
     u"قائمة \"ابدأ\" في Windows. ثم، في علامة التبويب \"خيارات متقدمة\" (في Vista، علامة التبويب \"إداري\")، قم "
     u"بتغيير الإعداد \"لغة البرامج غير المتوافقة مع Unicode\" لتطابق لغة التطبيق."},
    {"bg",
     u"Локализираните ресурсни файлове на това приложение не можаха да бъдат заредени. Моля, инсталирайте отново "
     u"или поправете приложението и опитайте пак.",
     u"Това приложение не поддържа текущия език на операционната система. Моля, отворете контролния панел "
     u"„Регионални и езикови опции“ от менюто „Старт“ на Windows. След това в раздела „Разширени“ (във Vista – "
     u"раздела „Административни“) променете настройката „Език за програми, които не поддържат Unicode“, така че "
     u"да съответства на езика на приложението."},
    {"cs",
     u"Lokalizované soubory prostředků této aplikace nelze načíst. Přeinstalujte nebo opravte aplikaci a zkuste to "
     u"znovu.",
     u"Tato aplikace nepodporuje aktuální jazyk operačního systému. Otevřete ovládací panel „Místní a jazykové "
     u"nastavení“ z nabídky Start systému Windows. Potom na kartě Upřesnit (v systému Vista na kartě Pro správu) "
     u"změňte nastavení „Jazyk pro programy nepodporující kódování Unicode“ tak, aby odpovídalo jazyku aplikace."},
    {"da",
     u"De lokaliserede ressourcefiler til dette program kunne ikke indlæses. Geninstaller eller reparer programmet, "
     u"og prøv igen.",
     u"Dette program understøtter ikke operativsystemets aktuelle sprog. Åbn kontrolpanelet \"Internationale "
     u"indstillinger og sprogindstillinger\" fra menuen Start i Windows. Under fanen Avanceret (i Vista fanen "
     u"Administration) skal du derefter ændre indstillingen \"Sprog til ikke-Unicode-programmer\", så den svarer til "
     u"programmets sprog."},
    {"de",
     u"Die lokalisierten Ressourcendateien dieser Anwendung konnten nicht geladen werden. Installieren oder "
     u"reparieren Sie die Anwendung, und versuchen Sie es erneut.",
     u"Diese Anwendung unterstützt die aktuelle Sprache des Betriebssystems nicht. Öffnen Sie über das "
     u"Windows-Startmenü die Systemsteuerungsoption „Regions- und Sprachoptionen“. Ändern Sie dann auf der "
     u"Registerkarte „Erweitert“ (unter Vista auf der Registerkarte „Verwaltung“) die Einstellung „Sprache für "
     u"Unicode-inkompatible Programme“ in die Sprache der Anwendung."},
    {"el",
     u"Δεν ήταν δυνατή η φόρτωση των τοπικών αρχείων πόρων αυτής της εφαρμογής. Εγκαταστήστε ξανά ή "
     u"επιδιορθώστε την εφαρμογή και δοκιμάστε ξανά.",
     u"Αυτή η εφαρμογή δεν υποστηρίζει την τρέχουσα γλώσσα του λειτουργικού συστήματος. Ανοίξτε τον πίνακα "
     u"ελέγχου «Τοπικές ρυθμίσεις και ρυθμίσεις γλώσσας» από το μενού «Έναρξη» των Windows. Στη συνέχεια, στην "
     u"καρτέλα «Για προχωρημένους» (στα Vista, στην καρτέλα «Διαχείριση»), αλλάξτε τη ρύθμιση «Γλώσσα για "
     u"προγράμματα που δεν υποστηρίζουν Unicode» ώστε να ταιριάζει με τη γλώσσα της εφαρμογής."},
    {"en", kEnglishResourceFailure, kEnglishUnsupportedLanguage},
    {"es",
     u"No se pudieron cargar los archivos de recursos localizados de esta aplicación. Vuelva a instalar o repare la "
     u"aplicación e inténtelo de nuevo.",
     u"Esta aplicación no admite el idioma actual del sistema operativo. Abra el panel de control \"Configuración "
     u"regional y de idioma\" desde el menú Inicio de Windows. A continuación, en la ficha Opciones avanzadas (en "
     u"Vista, la ficha Administrativo), cambie la opción \"Idioma para programas no Unicode\" para que coincida con "
     u"el idioma de la aplicación."},
    {"et",
     u"Selle rakenduse lokaliseeritud ressursifaile ei saanud laadida. Installige rakendus uuesti või parandage see "
     u"ja proovige uuesti.",
     u"See rakendus ei toeta operatsioonisüsteemi praegust keelt. Avage Windowsi menüüst Start juhtpaneel "
     u"„Regiooni- ja keelesuvandid“. Seejärel muutke vahekaardil Täpsemalt (Vistas vahekaardil Halduslik) sätet "
     u"„Mitte-Unicode-programmide keel“ nii, et see vastaks rakenduse keelele."},
    {"fi",
     u"Tämän sovelluksen lokalisoituja resurssitiedostoja ei voitu ladata. Asenna sovellus uudelleen tai korjaa se "
     u"ja yritä uudelleen.",
     u"Tämä sovellus ei tue käyttöjärjestelmän nykyistä kieltä. Avaa Windowsin Käynnistä-valikosta "
     u"Ohjauspaneelin kohta ”Alue- ja kieliasetukset”. Muuta sitten Lisäasetukset-välilehdellä (Vistassa "
     u"Hallinta-välilehdellä) asetus ”Muiden kuin Unicode-ohjelmien kieli” vastaamaan sovelluksen kieltä."},
    {"fr",
     u"Impossible de charger les fichiers de ressources localisés de cette application. Réinstallez ou réparez "
     u"l'application, puis réessayez.",
     u"Cette application ne prend pas en charge la langue actuelle du système d'exploitation. Ouvrez le panneau de "
     u"configuration «\u00A0Options régionales et linguistiques\u00A0» à partir du menu Démarrer de Windows. "
     u"Ensuite, dans l'onglet Avancé (sous Vista, l'onglet Administration), modifiez le paramètre «\u00A0Langue "
     u"pour les programmes non Unicode\u00A0» afin qu'il corresponde à la langue de l'application."},
    {"he",
     u"לא ניתן היה לטעון את קובצי המשאבים המתורגמים של יישום זה. התקן מחדש או תקן את היישום ונסה שוב.",
     u"יישום זה אינו תומך בשפה הנוכחית של מערכת ההפעלה. פתח את לוח הבקרה \"אפשרויות אזור ושפה\" מתפריט \"התחל\" "
     u"של Windows. לאחר מכן, בכרטיסייה \"מתקדם\" (ב-Vista, הכרטיסייה \"ניהול\"), שנה את ההגדרה \"שפה עבור "
     u"תוכניות שאינן Unicode\" כך שתתאים לשפת היישום."},
    {"hr",
     u"Lokalizirane datoteke resursa ove aplikacije nije moguće učitati. Ponovno instalirajte ili popravite "
     u"aplikaciju i pokušajte ponovno.",
     u"Ova aplikacija ne podržava trenutačni jezik operacijskog sustava. Otvorite upravljačku ploču „Regionalne i "
     u"jezične mogućnosti” iz izbornika Start sustava Windows. Zatim na kartici Dodatno (u sustavu Vista na kartici "
     u"Administrativno) promijenite postavku „Jezik za programe koji nisu Unicode” tako da odgovara jeziku "
     u"aplikacije."},
    {"hu",
     u"Az alkalmazás honosított erőforrásfájljai nem tölthetők be. Telepítse újra vagy javítsa ki az alkalmazást, "
     u"majd próbálkozzon újra.",
     u"Az alkalmazás nem támogatja az operációs rendszer jelenlegi nyelvét. Nyissa meg a Windows Start menüjéből a "
     u"„Területi és nyelvi beállítások” vezérlőpultot. Ezután a Speciális lapon (Vista rendszerben a Felügyelet "
     u"lapon) módosítsa a „Nem Unicode programok nyelve” beállítást úgy, hogy megfeleljen az alkalmazás "
     u"nyelvének."},
    {"it",
     u"Impossibile caricare i file di risorse localizzati dell'applicazione. Reinstallare o ripristinare "
     u"l'applicazione e riprovare.",
     u"L'applicazione non supporta la lingua corrente del sistema operativo. Aprire il pannello di controllo "
     u"\"Opzioni internazionali e della lingua\" dal menu Start di Windows. Quindi, nella scheda Avanzate (in Vista, "
     u"la scheda Opzioni di amministrazione), modificare l'impostazione \"Lingua per programmi non Unicode\" in modo "
     u"che corrisponda alla lingua dell'applicazione."},
    {"ja",
     u"このアプリケーションのローカライズされたリソース ファイルを読み込めませんでした。アプリケーションを再インス"
     u"トールまたは修復してから、もう一度お試しください。",
     u"このアプリケーションは、現在の OS の言語をサポートしていません。Windows の [スタート] メニューから [地域と"
     u"言語のオプション] コントロール パネルを開いてください。次に、[詳細設定] タブ (Vista の場合は [管理] タブ) "
     u"で、[Unicode 対応ではないプログラムの言語] の設定をアプリケーションの言語に合わせて変更してください。"},
    {"ko",
     u"이 응용 프로그램의 지역화된 리소스 파일을 로드할 수 없습니다. 응용 프로그램을 다시 설치하거나 복구한 후 "
     u"다시 시도하십시오.",
     u"이 응용 프로그램은 현재 OS 언어를 지원하지 않습니다. Windows 시작 메뉴에서 \"국가 및 언어 옵션\" 제어판을 "
     u"여십시오. 그런 다음 고급 탭(Vista에서는 관리 탭)에서 \"유니코드를 지원하지 않는 프로그램용 언어\" 설정을 "
     u"응용 프로그램 언어와 일치하도록 변경하십시오."},
    {"lt",
     u"Nepavyko įkelti šios programos lokalizuotų išteklių failų. Iš naujo įdiekite arba pataisykite programą ir "
     u"bandykite dar kartą.",
     u"Ši programa nepalaiko dabartinės operacinės sistemos kalbos. „Windows“ meniu Pradėti atidarykite valdymo "
     u"skydo elementą „Regiono ir kalbos parinktys“. Tada skirtuke Išsamiau („Vista“ – skirtuke Administravimas) "
     u"pakeiskite parametrą „Ne Unikodo programų kalba“, kad jis atitiktų programos kalbą."},
    {"lv",
     u"Neizdevās ielādēt šīs lietojumprogrammas lokalizētos resursu failus. Lūdzu, pārinstalējiet vai labojiet "
     u"lietojumprogrammu un mēģiniet vēlreiz.",
     u"Šī lietojumprogramma neatbalsta pašreizējo operētājsistēmas valodu. Lūdzu, Windows izvēlnē Sākt atveriet "
     u"vadības paneli “Reģionālās un valodu opcijas”. Pēc tam cilnē Papildu (sistēmā Vista – cilnē Administratīvi) "
     u"mainiet iestatījumu “Valoda programmām, kas neatbalsta Unikodu”, lai tas atbilstu lietojumprogrammas "
     u"valodai."},
    {"nb",
     u"Kan ikke laste inn de lokaliserte ressursfilene for dette programmet. Installer eller reparer programmet på "
     u"nytt, og prøv igjen.",
     u"Dette programmet støtter ikke gjeldende språk i operativsystemet. Åpne kontrollpanelet «Regionale "
     u"innstillinger og språkinnstillinger» fra Start-menyen i Windows. Endre deretter innstillingen «Språk for "
     u"programmer som ikke støtter Unicode» i kategorien Avansert (i Vista kategorien Administrativt) slik at den "
     u"samsvarer med programmets språk."},
    {"nl",
     u"De gelokaliseerde bronbestanden van deze toepassing kunnen niet worden geladen. Installeer of herstel de "
     u"toepassing en probeer het opnieuw.",
     u"Deze toepassing ondersteunt de huidige taal van het besturingssysteem niet. Open het onderdeel "
     u"\"Landinstellingen\" van het Configuratiescherm via het menu Start van Windows. Wijzig vervolgens op het "
     u"tabblad Geavanceerd (in Vista het tabblad Beheer) de instelling \"Taal voor niet-Unicode-programma's\" in de "
     u"taal van de toepassing."},
    {"pl",
     u"Nie można załadować zlokalizowanych plików zasobów tej aplikacji. Zainstaluj ponownie lub napraw aplikację i "
     u"spróbuj ponownie.",
     u"Ta aplikacja nie obsługuje bieżącego języka systemu operacyjnego. Otwórz panel sterowania „Opcje regionalne "
     u"i językowe” z menu Start systemu Windows. Następnie na karcie Zaawansowane (w systemie Vista na karcie "
     u"Administracyjne) zmień ustawienie „Język dla programów nieobsługujących kodu Unicode”, tak aby odpowiadało "
     u"językowi aplikacji."},
    {"pt_BR",
     u"Não foi possível carregar os arquivos de recursos localizados deste aplicativo. Reinstale ou repare o "
     u"aplicativo e tente novamente.",
     u"Este aplicativo não oferece suporte ao idioma atual do sistema operacional. Abra o painel de controle "
     u"\"Opções regionais e de idioma\" no menu Iniciar do Windows. Em seguida, na guia Avançado (no Vista, a guia "
     u"Administrativo), altere a configuração \"Idioma para programas não Unicode\" para corresponder ao idioma do "
     u"aplicativo."},
    {"ro",
     u"Fișierele de resurse localizate ale acestei aplicații nu au putut fi încărcate. Reinstalați sau reparați "
     u"aplicația și încercați din nou.",
     u"Această aplicație nu acceptă limba curentă a sistemului de operare. Deschideți panoul de control „Opțiuni "
     u"regionale și lingvistice” din meniul Start al Windows. Apoi, în fila Complex (în Vista, fila Administrativ), "
     u"modificați setarea „Limbă pentru programe non-Unicode” astfel încât să corespundă limbii aplicației."},
    {"ru",
     u"Не удалось загрузить локализованные файлы ресурсов этого приложения. Переустановите или восстановите "
     u"приложение и повторите попытку.",
     u"Это приложение не поддерживает текущий язык операционной системы. Откройте панель управления «Язык и "
     u"региональные стандарты» из меню «Пуск» Windows. Затем на вкладке «Дополнительно» (в Vista — на вкладке "
     u"«Административные») измените параметр «Язык программ, не поддерживающих Юникод» в соответствии с языком "
     u"приложения."},
    {"sk",
     u"Lokalizované súbory prostriedkov tejto aplikácie sa nepodarilo načítať. Preinštalujte alebo opravte "
     u"aplikáciu a skúste to znova.",
     u"Táto aplikácia nepodporuje aktuálny jazyk operačného systému. Otvorte ovládací panel „Miestne a jazykové "
     u"nastavenie“ z ponuky Štart systému Windows. Potom na karte Rozšírené (v systéme Vista na karte Správa) "
     u"zmeňte nastavenie „Jazyk pre programy nepodporujúce kódovanie Unicode“ tak, aby zodpovedalo jazyku "
     u"aplikácie."},
    {"sl",
     u"Lokaliziranih datotek virov tega programa ni bilo mogoče naložiti. Znova namestite ali popravite program in "
     u"poskusite znova.",
     u"Ta program ne podpira trenutnega jezika operacijskega sistema. V meniju Start sistema Windows odprite "
     u"nadzorno ploščo »Področne in jezikovne možnosti«. Nato na zavihku Dodatno (v sistemu Vista na zavihku "
     u"Skrbniško) spremenite nastavitev »Jezik za programe, ki ne podpirajo Unicode«, da se bo ujemala z jezikom "
     u"programa."},
    {"sv",
     u"Det gick inte att läsa in de lokaliserade resursfilerna för det här programmet. Installera om eller reparera "
     u"programmet och försök igen.",
     u"Det här programmet har inte stöd för operativsystemets aktuella språk. Öppna kontrollpanelen ”Nationella "
     u"inställningar och språkinställningar” från Start-menyn i Windows. Ändra sedan inställningen ”Språk för "
     u"icke-Unicode-program” på fliken Avancerat (i Vista fliken Administrativ) så att den motsvarar programmets "
     u"språk."},
    {"tr",
     u"Bu uygulamanın yerelleştirilmiş kaynak dosyaları yüklenemedi. Lütfen uygulamayı yeniden yükleyin veya onarın "
     u"ve tekrar deneyin.",
     u"Bu uygulama, işletim sisteminin geçerli dilini desteklemiyor. Lütfen Windows Başlat menüsünden \"Bölge ve "
     u"Dil Seçenekleri\" denetim masasını açın. Ardından Gelişmiş sekmesinde (Vista'da Yönetimsel sekmesinde) "
     u"\"Unicode olmayan programların dili\" ayarını uygulamanın diliyle eşleşecek şekilde değiştirin."},
    {"uk",
     u"Не вдалося завантажити локалізовані файли ресурсів цієї програми. Перевстановіть або відновіть програму та "
     u"спробуйте ще раз.",
     u"Ця програма не підтримує поточну мову операційної системи. Відкрийте панель керування «Мовні та регіональні "
     u"стандарти» з меню «Пуск» Windows. Потім на вкладці «Додатково» (у Vista — на вкладці «Адміністративні») "
     u"змініть параметр «Мова програм, які не підтримують Юнікод» відповідно до мови програми."},
    {"zh_Hans",
     u"无法加载此应用程序的本地化资源文件。请重新安装或修复该应用程序，然后重试。",
     u"此应用程序不支持当前的操作系统语言。请从 Windows“开始”菜单打开“区域和语言选项”控制面板。然后，在“高级”"
     u"选项卡（在 Vista 中为“管理”选项卡）中，更改“非 Unicode 程序的语言”设置，使其与应用程序的语言一致。"},
    {"zh_Hant",
     u"無法載入此應用程式的當地語系化資源檔。請重新安裝或修復此應用程式，然後再試一次。",
     u"此應用程式不支援目前的作業系統語言。請從 Windows「開始」功能表開啟「地區及語言選項」控制台。然後在「進階」"
     u"索引標籤 (在 Vista 中為「系統管理」索引標籤) 中，變更「非 Unicode 程式的語言」設定，使其符合應用程式的語言。"},
    {"", kEnglishResourceFailure, kEnglishUnsupportedLanguage},
};

}  // namespace LC
