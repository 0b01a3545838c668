<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>BillingItemsPage</name>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EdgeBandPicker</name>
    <message>
        <source>Filtriranje prema debljini trake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtriranje prema sirini trake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtriranje prema sifri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtriranje prema oznaci</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ElementGridMenu</name>
    <message>
        <source>Obrisi element(e)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izmena podataka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi na selektovane elemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi na sve elemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukloni sa selektovanih elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukloni sa svih elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontra-textura na svim elementima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kontra-textura na selektovanim elementima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREBACIVANJE PODATAKA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapamti element(e)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozovi element(e)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iseci element(e)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomnozi spisak elemenata sa...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomnozi selektovane elemente sa...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi prioritet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORTIRANJE SPISKA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema duzini elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema sirini elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema povrsini elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema oznaci elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema indexu materijala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NADMERA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi nadmeru na kantovane stranice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice selektovanih elelenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PODESAVANJE BOJE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promeni materijal za elemente na sel. mat.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ElementListPage</name>
    <message>
        <source>Stampanje cele tabele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje spiska elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje selektovanih redova</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobCommandsUi</name>
    <message>
        <source><byte value="xd"/>Izabrano ime je folder, a ne fajl.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Izabrano ime nije obican fajl (uredjaj, cev ili soket).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je veci od najvece moguce baze podataka (%1 bajtova).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo koristi drugi program; pokusajte ponovo malo kasnije.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ucitavanje baze podataka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvadel elements (*.tab)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; nije obican fajl (folder, cev ili uredjaj). Ucitavanje obustavljeno...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije ispravno definisano ime fajla. Ucitavanje obustavljeno...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska prilikom ucitavanja podataka!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelite li da kreirate novi prozor za ovu bazu podataka?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baza podataka &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; je vec otvorena u drugom programu (korisnik </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, racunar </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, od </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Ako je oba programa menjaju, pri snimanju cete biti upitani.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; je otvorena i u prozoru &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ovog programa.<byte value="xd"/>Zelite li da je ipak zamenite ovom bazom?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snimio ga je prozor &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ovog programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>snimio ga je drugi program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fajl &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; je promenjen na disku posle ucitavanja (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Zelite li da ga ipak zamenite ovom bazom? (Ne: druge mogucnosti)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelite li da ovu bazu snimite pod drugim imenom? (Ne: snimanje se otkazuje, &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ostaje kakav je.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; nije snimljen: ovaj program snima samo spisak elemenata (*.tab) i CSV fajl (*.csv).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; vec postoji.<byte value="xd"/>Zelite li da ga zamenite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; nije snimljena: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upravo je menja drugi program (korisnik </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>). Pokusajte ponovo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fajl </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> se ne moze napraviti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska prilikom snimanja baze podataka!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska prilikom izvoza podataka u CSV fajl!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobWindow</name>
    <message>
        <source>Etikete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabelLayoutDialog</name>
    <message>
        <source>Pregled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source> - BEZ KOPIJE ZA OBNOVU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nepoznato</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Nije moguce dodavanje! Spisak je popunjen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uneli ste identican ID prethodnom ID-u trake. Operacija obustavljena bez promena.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uneli ste pogresnu vrednost. Dozvoljene vrednosti su u opsegu [1..254]. Operacija obustavljena bez promena.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dogovorila se nepredvidjena greska. Operacija obustavljena bez promena.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U selektovano addinfo polje od svakog elementa (u okviru aktivne baze i materijala) je upisana vrednost iz ovog polja! (aktivira se sa CTRL-*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sve addinfo informacije od svakog elementa (u okviru aktivne baze) su update-ovane na ovu vrednost!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uneta vrednost je prevelika i ne moze se upisati u bazu podataka!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavljanje nadmere na sve elemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postavljanje nadmere na selektovane elemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nadmera (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nadmera nije postavljena: uneta vrednost je prevelika!<byte value="xd"/>Dimenzije elemenata nisu promenjene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posao moze imati najvise 65535 elemenata!<byte value="xd"/>Elementi nisu dodati.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posao je iskoristio svih 65535 brojeva dodatnih informacija!<byte value="xd"/>Elementi sa dodatnim informacijama nisu dodati.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska: program nije uspeo da nadje referencu na dodatne informacije o elementu!<byte value="xd"/>Novi podatak ce biti automatski kreiran u memeoriji...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije moguce brisanje materijala sa spiska, jer ima elemenata na tom materijalu!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selektovani materijali su jednaki!<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno selektovali materijal koji zelite da zamenite!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baza podataka nije snimljena: spisak elemenata je prazan.<byte value="xd"/>Unesite bar jedan element pa ponovo izaberite &quot;Snimi&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baza koju otvarate je u starijem formatu zapisa podataka!<byte value="xd"/>U njoj postoje definisane grupe elemenata, koje ova verzija programa<byte value="xd"/>ne podrzava! Program ce automatski da ih rasformira a elemente<byte value="xd"/>iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije uspelo automatsko postavljanje nadmere na kantovane stranice!<byte value="xd"/>Proverite dimenzije elementa!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Element koji ste ispravljali je uklonjen opozivom.<byte value="xd"/>Ispravka je zavrsena, polja su ispraznjena.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska: nija pronadjena referenca podatka u memoriji! Dodatne informacije o elementu nisu setovane!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno definisali spisak koriscenih materijala!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nema dovoljno memorije!<byte value="xd"/>Kant traka nije dodata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>racunam krojnu listu...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OtherMaterialPicker</name>
    <message>
        <source>SIFRA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JED. M.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CENA/JM:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KRIT. ST.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STANJE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>Error copying the default files from &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; to &quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Unos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ploce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Novac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izgled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFields</name>
    <message>
        <source>UNOS 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bez obreza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sifra, naziv, cena</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naziv, sifra, cena</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broj, sifra, naziv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cena, sifra, naziv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cena, naziv, sifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomocni broj, sifra, naziv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomocni tekst, sifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cele table po krojnoj listi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Povrsina delova + otpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po duzini table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po sirini table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bez ogranicenja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naziv, sifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sifra, naziv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stanje, naziv, sifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jedinica mere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sabiraj kolicine jednakih elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sortiraj po duzini posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisi duzinu posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisi sirinu posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisi kolicinu posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisi oznaku posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisi kant trake posle unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatska nadmera kantovanih strana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iskljuci filter brojeva pri kucanju</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redosled unosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitaj za novi prozor pri ucitavanju</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Predlozi ime fajla pri snimanju</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 1: duzina, prvi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 1: duzina, drugi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 1: sirina, prvi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 1: sirina, drugi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 2: duzina, prvi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 2: duzina, drugi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 2: sirina, prvi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez 2: sirina, drugi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrez u upotrebi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodatak kant trake po strani [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debljina reza testere [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prvi rezovi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broj faza rezanja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Najmanji ostatak: duzina [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Najmanji ostatak: sirina [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redosled ploca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redosled dodatnog materijala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broj decimala iznosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cena reza po metru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cena kantovanja po metru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDV [%]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ploce u ponudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otpad uz povrsinu delova [%]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponuda vazi [dana]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampaj kantovanje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampaj mere u milimetrima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crn tekst u tabeli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simbolicke oznake kant traka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaglavlje, red 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaglavlje, red 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaglavlje, red 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zaglavlje, red 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kljuc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozadinska slika glavnog prozora</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Prekini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 od %3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::AboutBox</name>
    <message>
        <source>Korvadel - besplatan program za unos podataka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzija </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvadel Pro Input je besplatan pomocni program za unos podataka. U njega se ukucavaju dimenzije elemenata koje treba iseci iz ploca, spisak se snima i odnosi u radionicu koja radi sa programom za optimizaciju krojenja, tako da tamosnji operateri ne moraju ponovo da ukucavaju podatke.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::BillingItemDialog</name>
    <message>
        <source>Stavka za naplatu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIFRA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KOLICINA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JED. CENA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::BillingItemsPage</name>
    <message>
        <source>Obrisi selektovane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije moguca izmena stavke koja je vec evidentirana kroz optimizaciju!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::CsvImportDialog</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zarez ( , )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tacka-zarez ( ; )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prvi red je zaglavlje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Razdvajac:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kodiranje:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jedinica duzina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uvezi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kolona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redova: %1, za uvoz: %2, ne moze da se ucita: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::CustomerDataPage</name>
    <message>
        <source>Kupac:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAPOMENA:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayout</name>
    <message>
        <source>Krojna lista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimalan broj tabli po povrsini: %1  |  po krojnoj listi: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>racuna se...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] %2: %3, iskoriscenje %4 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayoutWindow</name>
    <message>
        <source>Krojna lista - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uvecaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umanji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cela strana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Po sirini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Racuna se krojna lista...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabli: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  |  %1: %2, iskoriscenje %3 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::EdgeBandPicker</name>
    <message>
        <source>KANT TRAKE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAGACIN KANT TRAKA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sifra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oznaka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deblj.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREPORUCENE TRAKE ZA MATERIJAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORTIRANJE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema sifri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prema oznaci</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::ElementListPage</name>
    <message>
        <source>Izbor materijala sa spiska selektovanih materijala (Selekcija se vrsi na stranici &quot;izbor materijala&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukljuci/iskljuci mod za direktnu izmenu podataka u tabeli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prati teksturu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STAMPANJE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ETIKETE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje etiketa za razlicite elemente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje 1 etikete na svakih n elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREGLED PRE STAMPANJA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::EntryBandList</name>
    <message>
        <source>IZABRANE KANT TRAKE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spisak koriscenih vrsta kant traka u ovom poslu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pozivanje magacina kant traka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zapamti kao podrazumevani spisak kant traka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrisi selektovanu kant traku sa spiska</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrisi ceo spisak kant traka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Promeni ID selektovane trake (oprez sa ovom funkcijom!)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spisak podrazumevanih kant traka je uspesno azuriran!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije uspesno azuriran spisak podrazumevanih kant traka!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unesite novi ID za selektovanu kant traku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Novi ID:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::EntryDialog</name>
    <message>
        <source>Unos podataka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Osnovni podaci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodatne informacije</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unos podataka - </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::EntryElementPage</name>
    <message>
        <source>Polje za unos duzine elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polje za unos sirine elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gornje kantovanje duzine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donje kantovanje duzine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levo kantovanje sirine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desno kantovanje sirine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polje za unos broja komada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polje za unos oznake elementa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da li element prati teksturu (ne sme da se rotira) ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KANTOVANJE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duzina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komada:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oznaka:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje kantovanja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OZNAKE ELEM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje unosa oznaka elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEKSTURA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje pracenja teksture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRTANJE SLIKE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNOS 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izbor redosleda unosa informacija</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mini prikaz elementa koji se unosi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::EntryInfoPage</name>
    <message>
        <source>RB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DODATNE INFORMACIJE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::JobQuote</name>
    <message>
        <source>PONUDA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pregled ponude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje ponude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponuda nije napravljena, jer bi bila pogresna:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponuda - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF fajl (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::JobStatisticsPage</name>
    <message>
        <source>RB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NAZIV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VREDNOST</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::JobWindow</name>
    <message>
        <source>Baza podataka &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; nije sacuvana. Zelite li da je zatvorite?<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije uspesno ucitan spisak podrazumevanih kant traka!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u magacinu!<byte value="xd"/>Broj traka koje nisu pronadjene u magacinu: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>RADI ISPRAVNOSTI PODATAKA, BILO BI DOBRO DA OBRISETE CEO SPISAK, I PONOVO IZVRSITE IZBOR<byte value="xd"/>KANT TRAKA KOJE CETE KORISTITI U OPTIMIZACIJI.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etikete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jedna etiketa na svakih n elemenata, n =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unesite ceo broj od 1 do 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To je %1 etiketa. Zelite li zaista da ih stampate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampac %1 ima drajver: etikete u ZPL-u salju se samo na red bez drajvera (raw).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etikete nisu poslate na %1:<byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Etikete u PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elementi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izbor materijala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodatni Materijal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podaci o kupcu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistika baze</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::LabelLayoutDialog</name>
    <message>
        <source>Etikete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A4 list sa etiketama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampac za etikete (rolna)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A4 list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kolona:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redova:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sirina etikete:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visina etikete:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leva margina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gornja margina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Razmak izmedju kolona:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Razmak izmedju redova:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rolna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visina:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rezolucija:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatamnjenje:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::MainWindow</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Svi fajlovi (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nova</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nova baza|Kreiranje nove baze podataka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ucitaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ucitavanje podataka|Ucitavanje podataka uz fajla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snimi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snimanje podataka|Snimanje podataka u fajl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodvanje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodavanje|Dodavanje podataka u aktivni prozor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stampanje|Stampanje spiska elemenata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Datoteka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uvoz iz CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podesavanja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podesavanja|Podesavanja programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatvori prozor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zatvori prozor|Zatvaranje aktivnog prozora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izlaz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izlaz|Zatvaranje programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Prozor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaskadno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaskadno|Poredjaj prozore kaskadno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poplocaj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poplocaj|Poredjaj prozore jedan pored drugog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sledeci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Osvezi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Osvezi|Osvezavanje tabela svih prozora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Uredi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopija za obnovu baze &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; se ponovo cuva.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ne moze da se sacuva u </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Ako se program nasilno prekine, promene ce biti izgubljene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopija nesacuvane baze podataka &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ne moze da se procita.<byte value="xd"/>Zelite li da je obrisete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obnovljena baza </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Kopija od: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, elemenata: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> od </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je nesacuvana baza podataka </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da je ponovo otvorite? (Ne: kopija se brise.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je OSTECENA kopija nesacuvane baze podataka </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da otvorite ono sto moze da se procita?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelite li da obrisete ostecenu kopiju baze </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?<byte value="xd"/>(Ne: kopija ostaje i nudi se pri sledecem pokretanju.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greska pri snimanju podesavanja u &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je simbolicka veza ka fajlu van programske fascikle i ne menja se.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo menja drugi program (korisnik %1, racunar %2, od %3).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::MaterialsPage</name>
    <message>
        <source>Selekcija materijala iz baze materijala (enter za selekciju)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DODAJ MATERIJAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dodavanje materijala na spisak izabranih materijala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pretraga po sifri materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter za pretragu po sifri materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPISAK IZABRANIH MATERIJALA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ELEMENTI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POVRSINA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spisak izabranih materijala za ovaj posao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrisi materijal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brisanje selektovanog materijala sa spiska</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrisi ceo spisak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zameni sel. mat. - izabranim materijalom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::OtherMaterialPicker</name>
    <message>
        <source>Magacin dodatnog materijala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>korvadel::SettingsDialog</name>
    <message>
        <source>Podesavanja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tekstovi zaglavlja se cuvaju sifrovani kljucem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#RRGGBB ili system:N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Izbor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 do %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polje &quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot; ne moze da primi ovu vrednost.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
