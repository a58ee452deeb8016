/*
 * Keeps the translated texts as one constant array and hands it out by reference, so callers share
 * a single copy and no file is read for it. A caller finds a row by its key and then takes a cell
 * with TextRow::in, which uses the TextColumn value directly as an index. The position of a text
 * inside its row is therefore the only thing that ties it to a language. Keys and texts are
 * pointers to string literals, which last as long as the program and must not be freed or written
 * to.
 */
#include "game/text_sound/TextTable.h"

// Columns: English, Japanese, Chinese, Korean, Portuguese, Spanish, German, Italian, French,
// Russian, fallback. An empty text hides the label in that language.
namespace {

// A key is an identifier and need not match the English text: "EXCELLENT!" shows "EGGCELLENT!",
// and "SWARM" shows "Swarm". To change wording, edit the cells and leave the key alone, or lookups
// by the old key stop matching. Line breaks inside a key belong to it, as in "Not enough\nmoney".
// Cells are counted from 0, so in(TextColumn::German) reads cell 6, which is "FLUT" in the "FLOOD"
// row. Leaving a cell out still compiles: the later languages slide one column to the left and the
// last cell becomes a null pointer. Write "" to hide a label. Neighbouring literals without a
// comma join into one text, so a long text split over lines needs its own space at the seam, and a
// forgotten comma merges two languages.
const std::array<TextRow, kTextRows> kTable = {{
    // Wardrobe costume labels.
    {"Regular",
     {"Regular", "普通", "默認", "기본", "Regular", "Simple", "Einfach", "Regolare", "Ordinaire",
      "Обычные", "Regular"}},
    {"Vikings",
     {"Vikings", "バイキング", "維京人", "바이킹", "Viking", "Vikingos", "Wikinger", "Vichinghi",
      "Viking", "Викинги", "Vikings"}},
    {"Kings",
     {"Kings", "王様", "國王", "왕", "Reis", "Reyes", "Könige", "Re", "Rois", "Короли", "Kings"}},
    {"Ninjas",
     {"Ninjas", "忍者", "忍者", "닌자", "Ninja", "Ninja", "Ninja", "Ninja", "Ninja", "Ниндзя",
      "Ninjas"}},
    {"Pirates",
     {"Pirates", "海賊", "海盜", "해적", "Piratas", "Piratas", "Piraten", "Pirati", "Pirate",
      "Пираты", "Pirates"}},
    {"Hipsters",
     {"Hipsters", "ヒップスター", "文青", "힙스터", "Hipster", "Hipster", "Hipster", "Hipster",
      "Hipster", "Хипстеры", "Hipsters"}},
    {"Christmas",
     {"Christmas", "クリスマス", "聖誕節", "크리스마스", "Natal", "Navidad", "Weihnachten",
      "Natale", "Noël", "Рождественские", "Christmas"}},
    {"Winter",
     {"Winter", "冬", "冬季", "겨울", "Inverno", "Invierno", "Winterlich", "Inverno", "Hiver",
      "Зимние", "Winter"}},

    // Disaster names: the Latin-script columns other than English in capitals.
    {"Ball Lightning",
     {"Ball Lightning", "球電", "球狀閃電", "구상 번개", "RAIO GLOBULAR", "RAYO GLOBULAR",
      "KUGELBLITZ", "FULMINE GLOBULARE", "FOUDRE EN BOULE", "Шаровая молния", "Ball Lightning"}},
    {"SWARM",
     {"Swarm", "蜂の群れ", "蜂群", "벌떼", "ENXAME", "ENJAMBRE", "SCHWARM", "SCIAME", "ESSAIM",
      "Рой", "Swarm"}},
    {"EPIDEMIC",
     {"Epidemic", "疫病", "瘟疫", "전염병", "EPIDEMIA", "EPIDEMIA", "EPIDEMIE", "EPIDEMIA",
      "ÉPIDÉMIE", "Эпидемия", "Epidemic"}},
    {"FLOOD",
     {"Flood", "洪水", "洪水", "홍수", "INUNDAÇÃO", "INUNDACIÓN", "FLUT", "ALLUVIONE", "INONDATION",
      "Наводнение", "Flood"}},
    {"LANDSLIDE",
     {"Landslide", "土砂崩れ", "山崩", "산사태", "DESLIZAMENTO", "DERRUMBE", "ERDRUTSCH", "FRANA",
      "ÉBOULEMENT", "Оползень", "Landslide"}},
    {"EARTHQUAKE",
     {"Earthquake", "地震", "地震", "지진", "TERREMOTO", "TERREMOTO", "ERDBEBEN", "TERREMOTO",
      "SÉISME", "Землетрясение", "Earthquake"}},
    {"WIND",
     {"Wind", "強風", "強風", "강풍", "VENTO", "VIENTO", "STURM", "VENTO", "VENT", "Ветер",
      "Wind"}},
    {"FIRE",
     {"Fire", "火災", "火災", "화재", "FOGO", "FUEGO", "FEUER", "FUOCO", "FEU", "Пожар", "Fire"}},
    {"HAIL",
     {"Hail", "雹", "冰雹", "우박", "GRANIZO", "GRANIZO", "HAGEL", "GRANDINE", "GRÊLE", "Град",
      "Hail"}},

    {"EXCELLENT!",
     {"EGGCELLENT!", "素晴らしい！", "太棒了", "훌륭합니다!", "EXCELENTE!", "¡EXCELENTE!",
      "AUSGEZEICHNET!", "ECCELLENTE!", "EXCELLENT!", "ОТЛИЧНО!", "EGGCELLENT!"}},
    {"HAVING FAN?",
     {"HAVING FAN?", "楽しんでる？", "玩得開心嗎？", "재미있나요?", "ESTÁ SE DIVERTINDO?",
      "¿TE DIVIERTES?", "HAST DU SPASS?", "TI DIVERTI?", "TU T'AMUSES ?", "ВЕСЕЛО?",
      "HAVING FAN?"}},

    // Game-service buttons.
    {"Achievements",
     {"Achievements", "実績", "成就", "업적", "Conquistas", "Logros", "Erfolge", "Obiettivi",
      "Succès", "Достижения", "Achievements"}},
    {"Leaderboard",
     {"Leaderboard", "ランキング", "排行榜", "순위표", "Classificação", "Clasificación",
      "Bestenliste", "Classifica", "Classement", "Таблица лидеров", "Leaderboard"}},
    {"Sign Out",
     {"Sign Out", "サインアウト", "登出", "로그아웃", "Sair", "Cerrar sesión", "Abmelden", "Esci",
      "Déconnexion", "Выйти", "Sign Out"}},
    {"Game service",
     {"Game service", "ゲームサービス", "遊戲服務", "게임 서비스", "Serviço de jogos",
      "Servicio de juegos", "Spieldienst", "Servizio di gioco", "Service de jeu", "Игровой сервис",
      "Game service"}},

    // The game service's own views: an achievement's state, an empty leaderboard.
    {"Locked",
     {"Locked", "未獲得", "未解鎖", "잠김", "Bloqueada", "Bloqueado", "Gesperrt", "Bloccato",
      "Verrouillé", "Закрыто", "Locked"}},
    {"Unlocked",
     {"Unlocked", "獲得済み", "已解鎖", "달성", "Obtida", "Logrado", "Erhalten", "Sbloccato",
      "Débloqué", "Получено", "Unlocked"}},
    {"No scores yet",
     {"No scores yet", "スコアはまだありません", "尚無分數", "아직 점수가 없습니다",
      "Ainda sem pontuações", "Aún no hay puntuaciones", "Noch keine Punkte",
      "Ancora nessun punteggio", "Pas encore de scores", "Пока нет результатов", "No scores yet"}},

    // The rewarded clip: its countdown (followed by the seconds left) and its tagline.
    {"Reward in",
     {"Reward in", "報酬まで", "獎勵倒數", "보상까지", "Recompensa em", "Recompensa en",
      "Belohnung in", "Ricompensa tra", "Récompense dans", "Награда через", "Reward in"}},
    {"Disasters against evil eggs",
     {"Disasters against evil eggs", "災害で悪いタマゴを倒せ", "用災害對付邪惡的蛋",
      "사악한 알에 맞서는 재해", "Desastres contra ovos malvados",
      "Desastres contra huevos malvados", "Katastrophen gegen böse Eier",
      "Disastri contro le uova malvagie", "Catastrophes contre œufs maléfiques",
      "Катастрофы против злых яиц", "Disasters against evil eggs"}},

    // Data-protection consent.
    {"Data Protection Consent",
     {"Data Protection Consent", "データ保護に関する同意", "資料保護同意", "개인정보 보호 동의",
      "Consentimento de proteção de dados", "Consentimiento de protección de datos",
      "Einwilligung zum Datenschutz", "Consenso alla protezione dei dati",
      "Consentement à la protection des données", "Согласие на обработку данных",
      "Data Protection Consent"}},
    {"YES, I AGREE",
     {"YES, I AGREE", "はい、同意します", "是的，我同意", "네, 동의합니다", "SIM, EU CONCORDO",
      "SÍ, ACEPTO", "JA, ICH STIMME ZU", "SÌ, ACCETTO", "OUI, J'ACCEPTE", "ДА, Я СОГЛАСЕН",
      "YES, I AGREE"}},

    {"NEXT LEVEL",
     {"NEXT LEVEL", "次のレベル", "下一個水平", "다음 레벨", "PRÓXIMO NÍVEL", "SIGUIENTE NIVEL",
      "NÄCHSTE EBENE", "LIVELLO SUCCESSIVO", "NIVEAU SUIVANT", "СЛЕДУЮЩИЙ УРОВЕНЬ", "NEXT LEVEL"}},

    // The wardrobe: a costume's buy badge and its dialogs.
    {"BUY",
     {"BUY", "購入", "購買", "구매", "COMPRAR", "COMPRAR", "KAUFEN", "COMPRA", "ACHETER", "КУПИТЬ",
      "BUY"}},
    {"Not enough\nmoney",
     {"Not enough\nmoney", "お金が\n足りません", "金錢\n不足", "돈이\n부족합니다",
      "Dinheiro\ninsuficiente", "No tienes\nsuficiente dinero", "Nicht genug\nGeld",
      "Soldi\ninsufficienti", "Pas assez\nd'argent", "Недостаточно\nденег", "Not enough\nmoney"}},
    {"Confirm you\npurchase",
     {"Confirm you\npurchase", "購入を\n確定しますか？", "確認\n購買", "구매를\n확인하세요",
      "Confirme a\ncompra", "Confirma tu\ncompra", "Kauf\nbestätigen", "Conferma\nl'acquisto",
      "Confirmez\nvotre achat", "Подтвердите\nпокупку", "Confirm you\npurchase"}},

    {"If you stuck\non a level\nUSE 'NEXT LEVEL'",
     {"If you stuck\non a level\nUSE 'NEXT LEVEL'",
      "レベルで\n行き詰まったら\n「次のレベル」を使おう", "如果你\n卡關了\n請使用「下一個水平」",
      "레벨에서\n막히면\n'다음 레벨'을 사용하세요",
      "Se você ficar\npreso em um nível\nUSE 'PRÓXIMO NÍVEL'",
      "Si te atascas\nen un nivel\nUSA 'SIGUIENTE NIVEL'",
      "Wenn du in einem\nLevel feststeckst,\nNIMM 'NÄCHSTE EBENE'",
      "Se sei bloccato\nin un livello\nUSA 'LIVELLO SUCCESSIVO'",
      "Si tu es bloqué\nà un niveau,\nUTILISE 'NIVEAU SUIVANT'",
      "Если застряли\nна уровне,\nЖМИТЕ «СЛЕДУЮЩИЙ УРОВЕНЬ»",
      "If you stuck\non a level\nUSE 'NEXT LEVEL'"}},

    // Data-protection consent, continued.
    {"We care about your privacy and data security. We keep this app free by showing ads.",
     {"We care about your privacy and data security. We keep this app free by showing ads.",
      "私たちはお客様のプライバシーとデータのセキュリティを大切にしています。"
      "このアプリは広告を表示することで無料で提供しています。",
      "我們重視您的隱私和資料安全。我們透過顯示廣告讓這個應用程式保持免費。",
      "저희는 귀하의 개인정보와 데이터 보안을 소중히 여깁니다. "
      "광고를 표시하여 이 앱을 무료로 제공하고 있습니다.",
      "Nós nos preocupamos com a sua privacidade e a segurança dos seus dados. "
      "Mantemos este aplicativo gratuito exibindo anúncios.",
      "Nos importan tu privacidad y la seguridad de tus datos. "
      "Mantenemos esta aplicación gratuita mostrando anuncios.",
      "Ihre Privatsphäre und die Sicherheit Ihrer Daten sind uns wichtig. "
      "Wir halten diese App kostenlos, indem wir Werbung anzeigen.",
      "Teniamo alla tua privacy e alla sicurezza dei tuoi dati. "
      "Manteniamo gratuita questa app mostrando annunci pubblicitari.",
      "Nous tenons à votre vie privée et à la sécurité de vos données. "
      "Nous gardons cette application gratuite en affichant des publicités.",
      "Мы заботимся о вашей конфиденциальности и безопасности ваших данных. "
      "Приложение остаётся бесплатным благодаря показу рекламы.",
      "We care about your privacy and data security. We keep this app free by showing ads."}},
    {"Can we continue to use your data to tailor ads for you?",
     {"Can we continue to use your data to tailor ads for you?",
      "引き続きお客様のデータを使用して、お客様に合わせた広告を表示してもよろしいですか？",
      "我們可以繼續使用您的資料，為您提供個人化廣告嗎？",
      "귀하의 데이터를 계속 사용하여 맞춤형 광고를 제공해도 될까요?",
      "Podemos continuar usando seus dados para personalizar os anúncios para você?",
      "¿Podemos seguir usando tus datos para personalizar los anuncios que ves?",
      "Dürfen wir Ihre Daten weiterhin verwenden, um Werbung auf Sie zuzuschneiden?",
      "Possiamo continuare a usare i tuoi dati per personalizzare gli annunci per te?",
      "Pouvons-nous continuer à utiliser vos données pour vous proposer des publicités "
      "personnalisées ?",
      "Можем ли мы и дальше использовать ваши данные, чтобы подбирать для вас рекламу?",
      "Can we continue to use your data to tailor ads for you?"}},
    {"Our partners will collect data and use a unique identifier on your device to show you "
     "ads.",
     {"Our partners will collect data and use a unique identifier on your device to show you "
      "ads.",
      "当社のパートナーはデータを収集し、お客様のデバイスの固有識別子を使用して広告を表示します"
      "。",
      "我們的合作夥伴將收集資料，並使用您裝置上的唯一識別碼向您顯示廣告。",
      "파트너사는 데이터를 수집하고 기기의 고유 식별자를 사용하여 광고를 표시합니다.",
      "Nossos parceiros coletarão dados e usarão um identificador exclusivo do seu dispositivo "
      "para mostrar anúncios a você.",
      "Nuestros socios recopilarán datos y usarán un identificador único de tu dispositivo "
      "para mostrarte anuncios.",
      "Unsere Partner erheben Daten und verwenden eine eindeutige Kennung Ihres Geräts, um "
      "Ihnen Werbung zu zeigen.",
      "I nostri partner raccoglieranno dati e useranno un identificativo univoco del tuo "
      "dispositivo per mostrarti annunci.",
      "Nos partenaires collecteront des données et utiliseront un identifiant unique de votre "
      "appareil pour vous montrer des publicités.",
      "Наши партнёры будут собирать данные и использовать уникальный идентификатор вашего "
      "устройства, чтобы показывать вам рекламу.",
      "Our partners will collect data and use a unique identifier on your device to show you "
      "ads."}},
    {"Learn how our partners collect and use data:",
     {"Learn how our partners collect and use data:",
      "パートナーによるデータの収集と使用方法について：", "了解我們的合作夥伴如何收集和使用資料：",
      "파트너사가 데이터를 수집하고 사용하는 방법 알아보기:",
      "Saiba como nossos parceiros coletam e usam dados:",
      "Descubre cómo nuestros socios recopilan y usan los datos:",
      "Erfahren Sie, wie unsere Partner Daten erheben und verwenden:",
      "Scopri come i nostri partner raccolgono e usano i dati:",
      "Découvrez comment nos partenaires collectent et utilisent les données :",
      "Узнайте, как наши партнёры собирают и используют данные:",
      "Learn how our partners collect and use data:"}},

    // The story's speech bubbles.
    {"Life is good",
     {"Life is good", "人生は最高", "生活真美好", "인생은 즐거워", "A vida é boa",
      "La vida es bella", "Das Leben ist schön", "La vita è bella", "La vie est belle",
      "Жизнь прекрасна", "Life is good"}},
    {"Hmm, the dinosaurs are multiplying",
     {"Hmm, the dinosaurs are multiplying...", "うーん、恐竜が増えている…", "嗯，恐龍越來越多了……",
      "흠, 공룡들이 늘어나고 있어...", "Hmm, os dinossauros estão se multiplicando...",
      "Mmm, los dinosaurios se están multiplicando...", "Hmm, die Dinosaurier vermehren sich...",
      "Mmm, i dinosauri si stanno moltiplicando...", "Hmm, les dinosaures se multiplient...",
      "Хм, динозавров становится всё больше...", "Hmm, the dinosaurs are multiplying..."}},
    {"Wow, lot of them!",
     {"Wow, lot of them!", "わあ、いっぱいいる！", "哇，好多啊！", "와, 엄청 많아!",
      "Uau, quantos!", "¡Vaya, cuántos hay!", "Wow, das sind ja viele!", "Wow, quanti sono!",
      "Waouh, il y en a plein !", "Ого, как их много!", "Wow, lot of them!"}},
    {"STOP!!!",
     {"STOP!!!", "やめて！！！", "住手！！！", "멈춰!!!", "PAREM!!!", "¡¡¡ALTO!!!", "STOPP!!!",
      "BASTA!!!", "ARRÊTEZ !!!", "СТОП!!!", "STOP!!!"}},

    // Hints. The bee note is not shown in Japanese, Chinese and Korean.
    {"Note: after egg is smashed, bees choose the nearest egg to attack",
     {"Note: after an egg was smashed, bees choose nearest egg to attack", "", "", "",
      "Nota: depois que um ovo é esmagado, as abelhas escolhem o ovo mais próximo para atacar",
      "Nota: cuando un huevo es aplastado, las abejas eligen el huevo más cercano para atacar",
      "Hinweis: Nachdem ein Ei zerschlagen wurde, greifen die Bienen das nächste Ei an",
      "Nota: dopo che un uovo è stato schiacciato, le api scelgono l'uovo più vicino da "
      "attaccare",
      "Remarque : après qu'un œuf a été écrasé, les abeilles choisissent l'œuf le plus proche "
      "pour attaquer",
      "Примечание: после того как яйцо разбито, пчёлы выбирают для атаки ближайшее яйцо",
      "Note: after egg is smashed, bees choose the nearest egg to attack"}},
    {"Hint: Click on flood button again to stop the disaster",
     {"Hint: Click on flood button again to stop the disaster",
      "ヒント：もう一度洪水ボタンを押すと災害が止まります", "提示：再次點擊洪水按鈕即可停止災害",
      "힌트: 홍수 버튼을 다시 누르면 재해가 멈춥니다",
      "Dica: toque no botão da inundação de novo para parar o desastre",
      "Consejo: pulsa otra vez el botón de inundación para detener el desastre",
      "Tipp: Tippe erneut auf den Flut-Knopf, um die Katastrophe zu stoppen",
      "Suggerimento: tocca di nuovo il pulsante dell'alluvione per fermare il disastro",
      "Astuce : touche à nouveau le bouton de l'inondation pour arrêter la catastrophe",
      "Подсказка: нажмите на кнопку наводнения ещё раз, чтобы остановить бедствие",
      "Hint: Click on flood button again to stop the disaster"}},

    // The first levels' tutorial.
    {"Choose a disaster, then tap the scene!",
     {"Choose a disaster, then tap the scene!", "災害を選んで、画面をタップしよう！",
      "選擇一個災難，然後點擊場景！", "재해를 고른 다음 화면을 터치하세요!",
      "Escolha um desastre e toque na cena!", "¡Elige un desastre y toca la escena!",
      "Wähle eine Katastrophe und tippe auf die Szene!", "Scegli un disastro, poi tocca la scena!",
      "Choisis une catastrophe, puis touche la scène !", "Выбери бедствие и коснись сцены!",
      "Choose a disaster, then tap the scene!"}},

    // Loading and selector screens.
    {"Loading...",
     {"Loading...", "読み込み中...", "正在下載……", "로드 중 ...", "Carregando...", "Cargando...",
      "Wird geladen...", "Caricamento in corso...", "Chargement...", "Загрузка...", "Loading..."}},
    {"NEW LEVELS AND DISASTERS",
     {"NEW LEVELS AND DISASTERS", "", "", "", "NOVOS NÍVEIS E DESASTRES",
      "NUEVOS NIVELES Y DESASTRES", "NEUE LEVELS UND DESASTERS", "NUOVI LIVELLI E DISASTRE",
      "NOUVEAUX NIVEAUX ET CATASTROPHES", "НОВЫЕ УРОВНИ И КАТАСТРОФЫ", "NEW LEVELS AND DISASTERS"}},
    {"Quit the game?",
     {"Quit the game?", "ゲームを終了しますか？", "要離開遊戲嗎？", "게임을 종료할까요?",
      "Sair do jogo?", "¿Salir del juego?", "Spiel beenden?", "Uscire dal gioco?",
      "Quitter le jeu ?", "Выйти из игры?", "Quit the game?"}},
    {"Clear all progress?",
     {"Clear all progress?", "進行状況をすべて消去しますか？", "清除所有進度？",
      "모든 진행 상황을 지울까요?", "Apagar todo o progresso?", "¿Borrar todo el progreso?",
      "Gesamten Fortschritt löschen?", "Cancellare tutti i progressi?",
      "Effacer toute la progression ?", "Стереть весь прогресс?", "Clear all progress?"}},
    {"COMING SOON!",
     {"COMING SOON!", "新しいレベルと大惨事はもうすぐ公開されますよ。", "新的水平和災害即將來臨",
      "새로운 레벨와 재해가 곧 나타날 것입니다!", "EM BREVE!", "¡PRÓXIMAMENTE!", "DEMNÄCHST!",
      "PROSSIMAMENTE!", "ARRIVE BIENTÔT!", "СКОРО БУДУТ!", "COMING SOON!"}},
    {"Next Levels",
     {"Next Levels", "次のレベルへ", "後續關卡", "다음 레벨 보기", "Próximos níveis",
      "Siguientes niveles", "Nächste Level", "Livelli successivi", "Niveaux suivants",
      "Следующие уровни", "Next Levels"}},
    {"Previous Levels",
     {"Previous Levels", "前のレベルへ", "先前關卡", "이전 레벨 보기", "Níveis anteriores",
      "Niveles anteriores", "Vorherige Level", "Livelli precedenti", "Niveaux précédents",
      "Предыдущие уровни", "Previous Levels"}},

    // Sharing the game.
    {"Check out funny game",
     {"Check out this a brain-busting game! Use disasters and smash evil eggs!",
      "頭を使うこのゲームをチェックしよう！災害を使って悪いタマゴを壊そう！",
      "快來看看這款燒腦遊戲！利用災害砸碎邪惡的蛋吧！",
      "머리를 쓰는 이 게임을 확인해 보세요! 재해를 이용해 사악한 알을 부수세요!",
      "Confira este jogo de quebrar a cabeça! Use desastres e esmague ovos malvados!",
      "¡Echa un vistazo a este juego rompecabezas! ¡Usa desastres y aplasta huevos malvados!",
      "Schau dir dieses knifflige Spiel an! Setze Katastrophen ein und zerschmettere böse Eier!",
      "Dai un'occhiata a questo gioco rompicapo! Usa i disastri e distruggi le uova malvagie!",
      "Découvre ce jeu qui met les méninges à rude épreuve ! Utilise des catastrophes et écrase "
      "les œufs maléfiques !",
      "Зацени эту головоломку! Используй катастрофы и разбивай злые яйца!",
      "Check out this a brain-busting game! Use disasters and smash evil eggs!"}},
}};

} // namespace

// The table consists only of literals, so it is filled in before any dynamic initializer runs;
// static objects in other source files may call this at startup whatever the order of
// initialization. The reference and the text pointers read through it stay valid for the whole
// run, so a label can keep a pointer without copying the text. Nothing here changes after startup,
// which lets several threads read it without a lock.
const std::array<TextRow, kTextRows>& textTable() {
    return kTable;
}
