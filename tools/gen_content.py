#!/usr/bin/env python3
"""Writes the game's data records and the data text table under assets/.

Run from anywhere: python3 tools/gen_content.py. The output is committed, so a fresh clone plays
without running this. Edit the tables below and run it again to change the content.

Layout written:
  assets/Data/<Label>/<record>.json   one record per file; a label's files load in name order
  assets/Data/NewPlayer.json          the record a new player starts with (read by the back end)
  assets/Localization/CSVLocalizationTable.json   album, photo and goods texts by text id
"""
import json
import os
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Album characters: adults with invented names. Second entry is the mini-game's default album.
ALBUMS = [
    dict(id=1001, option="Character1", age=24, height=165, weight=50, bust=86, waist=58, hip=88,
         name=("Elena Voss", "エレナ・ヴォス", "엘레나 보스"),
         job=("Café barista", "カフェのバリスタ", "카페 바리스타")),
    dict(id=1002, option="Character2", age=26, height=160, weight=47, bust=83, waist=57, hip=85,
         name=("Sora Amane", "天音そら", "아마네 소라"),
         job=("Photographer", "フォトグラファー", "사진작가")),
    dict(id=1003, option="Character3", age=23, height=168, weight=49, bust=84, waist=56, hip=87,
         name=("Minji Seo", "ソ・ミンジ", "서민지"),
         job=("Ballet instructor", "バレエ講師", "발레 강사")),
    dict(id=1004, option="Character4", age=28, height=171, weight=55, bust=88, waist=60, hip=90,
         name=("Clara Lindqvist", "クララ・リンドクヴィスト", "클라라 린드크비스트"),
         job=("Librarian", "司書", "사서")),
    dict(id=1005, option="Character5", age=25, height=158, weight=46, bust=82, waist=56, hip=84,
         name=("Rin Takase", "高瀬りん", "타카세 린"),
         job=("Marine biologist", "海洋生物学者", "해양생물학자")),
]

# Photo themes by key: (title, description) in English, Japanese and Korean. Descriptions may
# name the character with {name}. Every album draws its own sequence from these (ALBUM_THEMES).
THEMES = {}


def theme(title, desc):
    THEMES[title[0].strip("\u201c\u201d")] = (title, desc)

theme(('First Meeting', '初めての出会い', '첫 만남'),
      ('{name} smiles as you meet for the first time.', '初めて会ったあなたに微笑みかける{name}。', '처음 만난 당신에게 미소 짓는 {name}.'))
theme(('Morning Coffee', 'モーニングコーヒー', '모닝 커피'),
      ('{name} starts the day with a warm cup of coffee.', '温かいコーヒーで一日を始める{name}。', '따뜻한 커피로 하루를 시작하는 {name}.'))
theme(('Window Seat', '窓辺の席', '창가 자리'),
      ('A quiet moment by the window on a rainy afternoon.', '雨の午後、窓辺で過ごす静かなひととき。', '비 오는 오후, 창가에서 보내는 조용한 시간.'))
theme(('City Stroll', '街歩き', '도시 산책'),
      ('{name} wanders through the market streets.', '市場の通りをぶらりと歩く{name}。', '시장 거리를 한가롭게 걷는 {name}.'))
theme(('Lunch Break', 'お昼休み', '점심시간'),
      ('A quick lunch between busy hours at work.', '忙しい仕事の合間の短いランチ。', '바쁜 업무 사이의 짧은 점심.'))
theme(('Bookstore', '本屋さん', '서점'),
      ('{name} loses track of time among the shelves.', '本棚の間で時間を忘れる{name}。', '책장 사이에서 시간 가는 줄 모르는 {name}.'))
theme(('Evening Train', '夕方の電車', '저녁 기차'),
      ('Watching the city lights on the ride home.', '帰りの電車で街の灯りを眺めて。', '집으로 가는 길, 도시의 불빛을 바라보며.'))
theme(('Sunday Kitchen', '日曜日のキッチン', '일요일의 부엌'),
      ('{name} tries a new recipe, with mixed results.', '新しいレシピに挑戦する{name}。結果はまずまず。', '새로운 요리법에 도전하는 {name}. 결과는 그럭저럭.'))
theme(('Park Bench', '公園のベンチ', '공원 벤치'),
      ('Feeding the sparrows on a sunny day.', '晴れた日にスズメにえさをあげて。', '맑은 날 참새에게 모이를 주며.'))
theme(('Summer Festival', '夏祭り', '여름 축제'),
      ('{name} in a light summer dress among the lanterns.', '提灯の下、涼しげな夏のワンピース姿の{name}。', '등불 아래, 시원한 여름 원피스 차림의 {name}.'))
theme(('Rooftop Sunset', '屋上の夕焼け', '옥상의 노을'),
      ('The sky turns orange over the rooftops.', '屋上から見る、オレンジ色に染まる空。', '옥상 위로 주황빛으로 물드는 하늘.'))
theme(('Rainy Day', '雨の日', '비 오는 날'),
      ('Sharing an umbrella on the way to the station.', '駅までの道、ひとつの傘を分け合って。', '역으로 가는 길, 우산 하나를 나눠 쓰며.'))
theme(('Aquarium Date', '水族館デート', '아쿠아리움 데이트'),
      ('{name} leans close to the glass to watch the jellyfish.', 'ガラスに顔を近づけてクラゲを見つめる{name}。', '유리에 바짝 다가가 해파리를 바라보는 {name}.'))
theme(('Beach Walk', '浜辺の散歩', '해변 산책'),
      ('Bare feet in the waves at low tide.', '引き潮の波打ち際を裸足で歩いて。', '썰물의 파도 속을 맨발로 걸으며.'))
theme(('Night Market', 'ナイトマーケット', '야시장'),
      ('{name} picks out a bracelet under the string lights.', '電球の明かりの下でブレスレットを選ぶ{name}。', '전구 불빛 아래에서 팔찌를 고르는 {name}.'))
theme(('Snowy Morning', '雪の朝', '눈 오는 아침'),
      ('{name} wraps a scarf tight against the first snow.', '初雪の中、マフラーをきゅっと巻く{name}。', '첫눈 속에서 목도리를 꼭 두른 {name}.'))
theme(('Cherry Blossoms', '桜並木', '벚꽃길'),
      ('Petals drift down over the riverside path.', '川沿いの小道に花びらが舞い落ちる。', '강변 산책로 위로 꽃잎이 흩날린다.'))
theme(('Evening Gown', 'イブニングドレス', '이브닝 드레스'),
      ('{name} dressed up for a gala night.', 'ガラパーティーのために着飾った{name}。', '갈라 파티를 위해 차려입은 {name}.'))
theme(('Hot Spring Inn', '温泉旅館', '온천 여관'),
      ('A relaxing evening in a yukata at a mountain inn.', '山の旅館で浴衣を着てくつろぐ夜。', '산속 여관에서 유카타를 입고 쉬는 저녁.'))
theme(('“Starlit Night”', '「星降る夜」', '“별이 쏟아지는 밤”'),
      ('{name} looks up at a sky full of stars, a look meant only for you.', '満天の星空を見上げる{name}。あなただけに見せる表情。', '별이 가득한 하늘을 올려다보는 {name}. 당신에게만 보여주는 표정.'))
theme(('“Moonlight Balcony”', '「月明かりのバルコニー」', '“달빛 발코니”'),
      ('A secret moment on the balcony under the full moon.', '満月の下、バルコニーでの秘密のひととき。', '보름달 아래 발코니에서의 비밀스러운 순간.'))
theme(('After the Race', 'レースのあとで', '경주가 끝난 뒤'),
      ('{name} catches her breath after a thrilling ride.', 'スリル満点のレースのあと、息を整える{name}。', '짜릿한 경주 후 숨을 고르는 {name}.'))
theme(('Our Album', '二人のアルバム', '우리의 앨범'),
      ('Every memory with {name}, gathered in one place.', '{name}との思い出が、すべてここに。', '{name}, 함께한 모든 추억이 이곳에.'))

# Each character's own places: her work and what she does off it.
theme(("Behind the Counter", "カウンターの向こう", "카운터 너머"),
      ("{name} pulls the first espresso of the day.", "その日最初のエスプレッソを淹れる{name}。", "그날의 첫 에스프레소를 내리는 {name}."))
theme(("Latte Art", "ラテアート", "라테 아트"),
      ("A heart in the foam, just for you.", "あなただけに描いた、泡のハート。", "당신만을 위해 그린 거품 하트."))
theme(("Autumn Leaves", "落ち葉の道", "낙엽 길"),
      ("{name} kicks through the fallen leaves on her day off.", "休みの日、落ち葉を蹴って歩く{name}。", "쉬는 날, 낙엽을 차며 걷는 {name}."))
theme(("Closing Time", "閉店のあとで", "마감 후에"),
      ("The last cup of the night, shared after the doors close.", "扉を閉めたあと、ふたりで分ける最後の一杯。", "문을 닫은 뒤 함께 나누는 마지막 한 잔."))
theme(("Darkroom", "暗室", "암실"),
      ("{name} watches a print appear under the red light.", "赤い光の下、浮かび上がる写真を見つめる{name}。", "붉은 불빛 아래 떠오르는 사진을 지켜보는 {name}."))
theme(("Gallery Opening", "写真展の初日", "사진전 첫날"),
      ("Her photographs on the wall, and her nervous smile.", "壁に並ぶ彼女の写真と、少し緊張した笑顔。", "벽에 걸린 그녀의 사진과 조금 긴장한 미소."))
theme(("Golden Hour", "ゴールデンアワー", "골든 아워"),
      ("{name} waits for the perfect light.", "最高の光を待つ{name}。", "완벽한 빛을 기다리는 {name}."))
theme(("Test Shot", "テスト撮影", "테스트 촬영"),
      ("For once she turns the camera on herself.", "今日だけは、カメラを自分に向けて。", "오늘만큼은 카메라를 자신에게 돌려."))
theme(("At the Barre", "バーレッスン", "바 레슨"),
      ("{name} warms up before her first class.", "最初のレッスンの前に体をほぐす{name}。", "첫 수업 전에 몸을 푸는 {name}."))
theme(("Mirror Practice", "鏡の前で", "거울 앞에서"),
      ("Counting the beats in front of the mirror.", "鏡の前で拍を数えて。", "거울 앞에서 박자를 세며."))
theme(("Autumn Stretch", "秋のストレッチ", "가을 스트레칭"),
      ("{name} stretches among the leaves in the park.", "公園の落ち葉の中でストレッチする{name}。", "공원 낙엽 사이에서 스트레칭하는 {name}."))
theme(("Curtain Call", "カーテンコール", "커튼콜"),
      ("Flowers after the recital, still in her stage make-up.", "発表会のあと、舞台メイクのまま花束を抱えて。", "발표회가 끝난 뒤, 무대 화장 그대로 꽃다발을 안고."))
theme(("Reading Room", "閲覧室", "열람실"),
      ("{name} shelves the returns in the quiet reading room.", "静かな閲覧室で返却本を棚に戻す{name}。", "조용한 열람실에서 반납된 책을 꽂는 {name}."))
theme(("Gallery Visit", "美術館で", "미술관에서"),
      ("{name} lingers in front of her favourite painting.", "お気に入りの絵の前で足を止める{name}。", "좋아하는 그림 앞에서 발길을 멈춘 {name}."))
theme(("Rare Books", "貴重書", "희귀본"),
      ("She shows you the oldest book in the collection.", "蔵書でいちばん古い本を見せてくれる。", "소장품 중 가장 오래된 책을 보여 준다."))
theme(("Late Shift", "遅番", "늦은 근무"),
      ("The last reader has gone; only the green lamps are on.", "最後の利用者が帰り、緑のランプだけが灯る。", "마지막 이용자가 떠나고 초록 램프만 켜져 있다."))
theme(("Research Vessel", "調査船", "조사선"),
      ("{name} on deck, notebook in hand, scanning the waves.", "ノートを手に甲板から波を見渡す{name}。", "노트를 들고 갑판에서 파도를 살피는 {name}."))
theme(("The Lab", "研究室", "연구실"),
      ("Checking the tanks before the morning feeding.", "朝のえさやりの前に水槽を確かめて。", "아침 먹이 주기 전에 수조를 살피며."))
theme(("Sea Breeze", "潮風", "바닷바람"),
      ("The boat heads home as the sun goes down.", "日が沈むころ、船は港へ帰っていく。", "해가 질 무렵, 배는 항구로 돌아간다."))
theme(("Night Log", "夜の記録", "밤의 기록"),
      ("Writing up the night dive while the tanks glow.", "水槽の光の中で夜の潜水を記録する。", "수조 불빛 속에서 밤 잠수를 기록한다."))

# Every album's slots share their grades and ways of collecting: (grade, method) by number.
SLOTS = ([("Common", "Default")] + [("Common", "Gacha")] * 8 + [("Uncommon", "Gacha")] * 6 +
         [("Rare", "Gacha")] * 4 + [("Epic", "Gacha")] * 2 + [("Rare", "Mission"), ("Epic", "FullCollection")])

# Each album's own sequence of themes, slot by slot (the last two, the mission and the full
# collection, are every album's): her work first, then her days off, the rarer ones for last.
ALBUM_THEMES = {
    1001: ["First Meeting", "Behind the Counter", "Park Bench", "Latte Art", "City Stroll", "Sunday Kitchen",
           "Window Seat", "Bookstore", "Morning Coffee",
           "Autumn Leaves", "Summer Festival", "Rainy Day", "Night Market", "Beach Walk", "Rooftop Sunset",
           "Closing Time", "Cherry Blossoms", "Snowy Morning", "Evening Gown",
           "Starlit Night", "Moonlight Balcony"],
    1002: ["First Meeting", "Darkroom", "City Stroll", "Evening Train", "Lunch Break", "Park Bench",
           "Morning Coffee", "Window Seat", "Bookstore",
           "Gallery Opening", "Night Market", "Golden Hour", "Rainy Day", "Rooftop Sunset", "Summer Festival",
           "Test Shot", "Snowy Morning", "Hot Spring Inn", "Cherry Blossoms",
           "Moonlight Balcony", "Starlit Night"],
    1003: ["First Meeting", "At the Barre", "Morning Coffee", "Mirror Practice", "Sunday Kitchen", "Evening Train",
           "City Stroll", "Lunch Break", "Window Seat",
           "Autumn Stretch", "Aquarium Date", "Summer Festival", "Rainy Day", "Night Market", "Rooftop Sunset",
           "Curtain Call", "Cherry Blossoms", "Hot Spring Inn", "Snowy Morning",
           "Starlit Night", "Moonlight Balcony"],
    1004: ["First Meeting", "Reading Room", "Bookstore", "Gallery Visit", "Window Seat", "Morning Coffee",
           "Lunch Break", "Evening Train", "Park Bench",
           "Rare Books", "Rainy Day", "Aquarium Date", "Rooftop Sunset", "Summer Festival", "Night Market",
           "Late Shift", "Snowy Morning", "Evening Gown", "Hot Spring Inn",
           "Moonlight Balcony", "Starlit Night"],
    1005: ["First Meeting", "Research Vessel", "The Lab", "Beach Walk", "Morning Coffee", "City Stroll",
           "Park Bench", "Sunday Kitchen", "Window Seat",
           "Sea Breeze", "Aquarium Date", "Summer Festival", "Night Market", "Rainy Day", "Rooftop Sunset",
           "Night Log", "Cherry Blossoms", "Hot Spring Inn", "Evening Gown",
           "Starlit Night", "Moonlight Balcony"],
}
SHARED_LAST = ["After the Race", "Our Album"]

GOODS = [
    dict(id=101, icon="UI/Image/Icon7",
         name=("Coin", "コイン", "코인"),
         desc=("Everyday currency for the coin gacha.", "コインガチャで使う基本の通貨。", "코인 가챠에 쓰는 기본 화폐.")),
    dict(id=102, icon="UI/Image/Icon6",
         name=("Ruby", "ルビー", "루비"),
         desc=("Precious stones for the ruby gacha and unlocking photos.",
               "ルビーガチャやフォトの解放に使う宝石。",
               "루비 가챠와 사진 잠금 해제에 쓰는 보석.")),
    dict(id=103, icon="UI/Image/Icon4",
         name=("Heart", "ハート", "하트"),
         desc=("Hearts for the heart gacha, where rare photos wait.",
               "レアなフォトが当たるハートガチャで使うハート。",
               "희귀한 사진이 나오는 하트 가챠에 쓰는 하트.")),
]

# Tuning values, calibrated against the shop's packs and exchanges.
GLOBAL_VALUES = [
    ("COIN_GACHA_COST", "100"),
    ("RUBY_GACHA_COST", "100"),
    ("HEART_GACHA_COST", "10"),
    ("DUPLICATE_GACHA_RUBY_REWARD", "10"),
    ("DUPLICATE_GACHA_HEART_REWARD", "1"),
    ("UNLOCK_MISSION_PHOTO_COST", "1000"),
    ("UNLOCK_FULL_COLLECTION_PHOTO_COST", "5000"),
    ("MISSION_FEVER_COUNT", "5"),
]

NEW_PLAYER_CURRENCY = {"101": 5000, "102": 500, "103": 30}

LANGS = ("en", "ja", "ko")


def album_text_ids(album_id):
    return album_id * 10 + 1, album_id * 10 + 2  # name, job


def photo_text_ids(photo_id):
    return photo_id * 10 + 1, photo_id * 10 + 2  # title, description


def goods_text_ids(goods_id):
    return goods_id * 10 + 1, goods_id * 10 + 2  # name, description


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    data = os.path.join(ROOT, "Data")
    for label in ("Album", "Photo", "Goods", "GlobalValue"):
        shutil.rmtree(os.path.join(data, label), ignore_errors=True)

    texts = {}

    def add_text(text_id, values):
        key = str(text_id)
        assert key not in texts, f"text id {key} used twice"
        texts[key] = dict(zip(LANGS, values))

    default_photos = []
    for album in ALBUMS:
        name_id, job_id = album_text_ids(album["id"])
        add_text(name_id, album["name"])
        add_text(job_id, album["job"])
        write_json(os.path.join(data, "Album", f"Album_{album['id']}.json"), {
            "ID": album["id"], "Name": name_id, "Age": album["age"], "Job": job_id,
            "Height": album["height"], "Weight": album["weight"], "Bust": album["bust"],
            "Waist": album["waist"], "Hip": album["hip"], "OptionType": album["option"],
        })
        sequence = ALBUM_THEMES[album["id"]] + SHARED_LAST
        assert len(sequence) == len(SLOTS) and len(set(sequence)) == len(sequence), album["id"]
        for no, ((grade, method), key) in enumerate(zip(SLOTS, sequence), start=1):
            title, desc = THEMES[key]
            photo_id = album["id"] * 100 + no
            title_id, desc_id = photo_text_ids(photo_id)
            add_text(title_id, title)
            add_text(desc_id, tuple(d.replace("{name}", n) for d, n in zip(desc, album["name"])))
            write_json(os.path.join(data, "Photo", f"Photo_{photo_id}.json"), {
                "ID": photo_id, "AlbumID": album["id"], "No": no, "Grade": grade,
                "Title": title_id, "Desc": desc_id,
                "ImagePath": f"Photo/{album['id']}/{no:02d}", "CollectionMethod": method,
            })
            if method == "Default":
                default_photos.append(photo_id)

    for goods in GOODS:
        name_id, desc_id = goods_text_ids(goods["id"])
        add_text(name_id, goods["name"])
        add_text(desc_id, goods["desc"])
        write_json(os.path.join(data, "Goods", f"Goods_{goods['id']}.json"), {
            "ID": goods["id"], "Name": name_id, "Desc": desc_id, "IconPath": goods["icon"],
        })

    for index, (key, value) in enumerate(GLOBAL_VALUES, start=1):
        write_json(os.path.join(data, "GlobalValue", f"GlobalValue_{index:02d}_{key}.json"),
                   {"ID": key, "Value": value})

    write_json(os.path.join(data, "NewPlayer.json"), {
        "photoList": default_photos, "currency": NEW_PLAYER_CURRENCY,
        "gamePlayCount": 0, "maxScore": 0, "maxFever": 0, "remoteData": [],
    })
    write_json(os.path.join(ROOT, "Localization", "CSVLocalizationTable.json"),
               {"name": "CSVLocalizationTable", "entries": texts})


if __name__ == "__main__":
    main()
