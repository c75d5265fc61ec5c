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

# One photo theme per album slot, in album order: (grade, method, title, description).
# Descriptions may name the character with {name}.
THEMES = [
    ("Common", "Default",
     ("First Meeting", "初めての出会い", "첫 만남"),
     ("{name} smiles as you meet for the first time.",
      "初めて会ったあなたに微笑みかける{name}。",
      "처음 만난 당신에게 미소 짓는 {name}.")),
    ("Common", "Gacha",
     ("Morning Coffee", "モーニングコーヒー", "모닝 커피"),
     ("{name} starts the day with a warm cup of coffee.",
      "温かいコーヒーで一日を始める{name}。",
      "따뜻한 커피로 하루를 시작하는 {name}.")),
    ("Common", "Gacha",
     ("Window Seat", "窓辺の席", "창가 자리"),
     ("A quiet moment by the window on a rainy afternoon.",
      "雨の午後、窓辺で過ごす静かなひととき。",
      "비 오는 오후, 창가에서 보내는 조용한 시간.")),
    ("Common", "Gacha",
     ("City Stroll", "街歩き", "도시 산책"),
     ("{name} wanders through the market streets.",
      "市場の通りをぶらりと歩く{name}。",
      "시장 거리를 한가롭게 걷는 {name}.")),
    ("Common", "Gacha",
     ("Lunch Break", "お昼休み", "점심시간"),
     ("A quick lunch between busy hours at work.",
      "忙しい仕事の合間の短いランチ。",
      "바쁜 업무 사이의 짧은 점심.")),
    ("Common", "Gacha",
     ("Bookstore", "本屋さん", "서점"),
     ("{name} loses track of time among the shelves.",
      "本棚の間で時間を忘れる{name}。",
      "책장 사이에서 시간 가는 줄 모르는 {name}.")),
    ("Common", "Gacha",
     ("Evening Train", "夕方の電車", "저녁 기차"),
     ("Watching the city lights on the ride home.",
      "帰りの電車で街の灯りを眺めて。",
      "집으로 가는 길, 도시의 불빛을 바라보며.")),
    ("Common", "Gacha",
     ("Sunday Kitchen", "日曜日のキッチン", "일요일의 부엌"),
     ("{name} tries a new recipe, with mixed results.",
      "新しいレシピに挑戦する{name}。結果はまずまず。",
      "새로운 요리법에 도전하는 {name}. 결과는 그럭저럭.")),
    ("Common", "Gacha",
     ("Park Bench", "公園のベンチ", "공원 벤치"),
     ("Feeding the sparrows on a sunny day.",
      "晴れた日にスズメにえさをあげて。",
      "맑은 날 참새에게 모이를 주며.")),
    ("Uncommon", "Gacha",
     ("Summer Festival", "夏祭り", "여름 축제"),
     ("{name} in a light summer dress among the lanterns.",
      "提灯の下、涼しげな夏のワンピース姿の{name}。",
      "등불 아래, 시원한 여름 원피스 차림의 {name}.")),
    ("Uncommon", "Gacha",
     ("Rooftop Sunset", "屋上の夕焼け", "옥상의 노을"),
     ("The sky turns orange over the rooftops.",
      "屋上から見る、オレンジ色に染まる空。",
      "옥상 위로 주황빛으로 물드는 하늘.")),
    ("Uncommon", "Gacha",
     ("Rainy Day", "雨の日", "비 오는 날"),
     ("Sharing an umbrella on the way to the station.",
      "駅までの道、ひとつの傘を分け合って。",
      "역으로 가는 길, 우산 하나를 나눠 쓰며.")),
    ("Uncommon", "Gacha",
     ("Aquarium Date", "水族館デート", "아쿠아리움 데이트"),
     ("{name} leans close to the glass to watch the jellyfish.",
      "ガラスに顔を近づけてクラゲを見つめる{name}。",
      "유리에 바짝 다가가 해파리를 바라보는 {name}.")),
    ("Uncommon", "Gacha",
     ("Beach Walk", "浜辺の散歩", "해변 산책"),
     ("Bare feet in the waves at low tide.",
      "引き潮の波打ち際を裸足で歩いて。",
      "썰물의 파도 속을 맨발로 걸으며.")),
    ("Uncommon", "Gacha",
     ("Night Market", "ナイトマーケット", "야시장"),
     ("{name} picks out a bracelet under the string lights.",
      "電球の明かりの下でブレスレットを選ぶ{name}。",
      "전구 불빛 아래에서 팔찌를 고르는 {name}.")),
    ("Rare", "Gacha",
     ("Snowy Morning", "雪の朝", "눈 오는 아침"),
     ("{name} wraps a scarf tight against the first snow.",
      "初雪の中、マフラーをきゅっと巻く{name}。",
      "첫눈 속에서 목도리를 꼭 두른 {name}.")),
    ("Rare", "Gacha",
     ("Cherry Blossoms", "桜並木", "벚꽃길"),
     ("Petals drift down over the riverside path.",
      "川沿いの小道に花びらが舞い落ちる。",
      "강변 산책로 위로 꽃잎이 흩날린다.")),
    ("Rare", "Gacha",
     ("Evening Gown", "イブニングドレス", "이브닝 드레스"),
     ("{name} dressed up for a gala night.",
      "ガラパーティーのために着飾った{name}。",
      "갈라 파티를 위해 차려입은 {name}.")),
    ("Rare", "Gacha",
     ("Hot Spring Inn", "温泉旅館", "온천 여관"),
     ("A relaxing evening in a yukata at a mountain inn.",
      "山の旅館で浴衣を着てくつろぐ夜。",
      "산속 여관에서 유카타를 입고 쉬는 저녁.")),
    ("Epic", "Gacha",
     ("\u201cStarlit Night\u201d", "「星降る夜」", "\u201c별이 쏟아지는 밤\u201d"),
     ("{name} looks up at a sky full of stars, a look meant only for you.",
      "満天の星空を見上げる{name}。あなただけに見せる表情。",
      "별이 가득한 하늘을 올려다보는 {name}. 당신에게만 보여주는 표정.")),
    ("Epic", "Gacha",
     ("\u201cMoonlight Balcony\u201d", "「月明かりのバルコニー」", "\u201c달빛 발코니\u201d"),
     ("A secret moment on the balcony under the full moon.",
      "満月の下、バルコニーでの秘密のひととき。",
      "보름달 아래 발코니에서의 비밀스러운 순간.")),
    ("Rare", "Mission",
     ("After the Race", "レースのあとで", "경주가 끝난 뒤"),
     ("{name} catches her breath after a thrilling ride.",
      "スリル満点のレースのあと、息を整える{name}。",
      "짜릿한 경주 후 숨을 고르는 {name}.")),
    ("Epic", "FullCollection",
     ("Our Album", "二人のアルバム", "우리의 앨범"),
     ("Every memory with {name}, gathered in one place.",
      "{name}との思い出が、すべてここに。",
      "{name}, 함께한 모든 추억이 이곳에.")),
]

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
        for no, (grade, method, title, desc) in enumerate(THEMES, start=1):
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
