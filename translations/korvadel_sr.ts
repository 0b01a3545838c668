<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>BillingItemsPage</name>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation>Unesite faktor množenja</translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation>Faktor množenja: </translation>
    </message>
</context>
<context>
    <name>CatalogueWindow</name>
    <message>
        <source>Sifra</source>
        <translation>Šifra</translation>
    </message>
    <message>
        <source>Naziv</source>
        <translation>Naziv</translation>
    </message>
    <message>
        <source>Duzina</source>
        <translation>Dužina</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Širina</translation>
    </message>
    <message>
        <source>Godovi</source>
        <translation>Godovi</translation>
    </message>
    <message>
        <source>Cena/m2</source>
        <translation>Cena/m2</translation>
    </message>
    <message>
        <source>Stanje</source>
        <translation>Stanje</translation>
    </message>
    <message>
        <source>Debljina</source>
        <translation>Debljina</translation>
    </message>
    <message>
        <source>Cena/m</source>
        <translation>Cena/m</translation>
    </message>
    <message>
        <source>Stanje [m]</source>
        <translation>Stanje [m]</translation>
    </message>
    <message>
        <source>Jed. mere</source>
        <translation>Jed. mere</translation>
    </message>
    <message>
        <source>Cena/JM</source>
        <translation>Cena/JM</translation>
    </message>
    <message>
        <source>Sifra ploce</source>
        <translation>Šifra ploče</translation>
    </message>
    <message>
        <source>Preporucene trake</source>
        <translation>Preporučene trake</translation>
    </message>
</context>
<context>
    <name>EdgeBandPicker</name>
    <message>
        <source>Filtriranje prema debljini trake</source>
        <translation>Filtriranje prema debljini trake</translation>
    </message>
    <message>
        <source>Filtriranje prema sirini trake</source>
        <translation>Filtriranje prema širini trake</translation>
    </message>
    <message>
        <source>Filtriranje prema sifri</source>
        <translation>Filtriranje prema šifri</translation>
    </message>
    <message>
        <source>Filtriranje prema oznaci</source>
        <translation>Filtriranje prema oznaci</translation>
    </message>
</context>
<context>
    <name>ElementGridMenu</name>
    <message>
        <source>Obrisi element(e)</source>
        <translation>Obriši element(e)</translation>
    </message>
    <message>
        <source>Izmena podataka</source>
        <translation>Izmena podataka</translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation>TEKSTURA</translation>
    </message>
    <message>
        <source>Postavi na selektovane elemente</source>
        <translation>Postavi na selektovane elemente</translation>
    </message>
    <message>
        <source>Postavi na sve elemente</source>
        <translation>Postavi na sve elemente</translation>
    </message>
    <message>
        <source>Ukloni sa selektovanih elemenata</source>
        <translation>Ukloni sa selektovanih elemenata</translation>
    </message>
    <message>
        <source>Ukloni sa svih elemenata</source>
        <translation>Ukloni sa svih elemenata</translation>
    </message>
    <message>
        <source>Kontra-textura na svim elementima</source>
        <translation>Kontra-tekstura na svim elementima</translation>
    </message>
    <message>
        <source>Kontra-textura na selektovanim elementima</source>
        <translation>Kontra-tekstura na selektovanim elementima</translation>
    </message>
    <message>
        <source>PREBACIVANJE PODATAKA</source>
        <translation>PREBACIVANJE PODATAKA</translation>
    </message>
    <message>
        <source>Zapamti element(e)</source>
        <translation>Zapamti element(e)</translation>
    </message>
    <message>
        <source>Pozovi element(e)</source>
        <translation>Pozovi element(e)</translation>
    </message>
    <message>
        <source>Iseci element(e)</source>
        <translation>Iseći element(e)</translation>
    </message>
    <message>
        <source>Pomnozi spisak elemenata sa...</source>
        <translation>Pomnoži spisak elemenata sa...</translation>
    </message>
    <message>
        <source>Pomnozi selektovane elemente sa...</source>
        <translation>Pomnoži selektovane elemente sa...</translation>
    </message>
    <message>
        <source>Postavi prioritet</source>
        <translation>Postavi prioritet</translation>
    </message>
    <message>
        <source>SORTIRANJE SPISKA</source>
        <translation>SORTIRANJE SPISKA</translation>
    </message>
    <message>
        <source>Prema duzini elementa</source>
        <translation>Prema dužini elementa</translation>
    </message>
    <message>
        <source>Prema sirini elementa</source>
        <translation>Prema širini elementa</translation>
    </message>
    <message>
        <source>Prema povrsini elementa</source>
        <translation>Prema površini elementa</translation>
    </message>
    <message>
        <source>Prema oznaci elementa</source>
        <translation>Prema oznaci elementa</translation>
    </message>
    <message>
        <source>Prema indexu materijala</source>
        <translation>Prema indeksu materijala</translation>
    </message>
    <message>
        <source>NADMERA</source>
        <translation>NADMERA</translation>
    </message>
    <message>
        <source>Postavi nadmeru na kantovane stranice</source>
        <translation>Postavi nadmeru na kantovane stranice</translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice</source>
        <translation>Postavi nadmeru na sve stranice</translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice selektovanih elelenata</source>
        <translation>Postavi nadmeru na sve stranice selektovanih elemenata</translation>
    </message>
    <message>
        <source>PODESAVANJE BOJE</source>
        <translation>PODEŠAVANJE BOJE</translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation>Selektovani tekst</translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation>Pozadina sel. teksta</translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation>Pozadina kontrola</translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation>Pozadina glavnog prozora</translation>
    </message>
    <message>
        <source>Promeni materijal za elemente na sel. mat.</source>
        <translation>Promeni materijal za elemente na sel. mat.</translation>
    </message>
</context>
<context>
    <name>ElementListPage</name>
    <message>
        <source>Stampanje cele tabele</source>
        <translation>Štampanje cele tabele</translation>
    </message>
    <message>
        <source>Stampanje spiska elemenata</source>
        <translation>Štampanje spiska elemenata</translation>
    </message>
    <message>
        <source>Stampanje selektovanih redova</source>
        <translation>Štampanje selektovanih redova</translation>
    </message>
</context>
<context>
    <name>Grids</name>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>ŠIFRA</translation>
    </message>
    <message>
        <source>OZNAKA KANT TRAKE</source>
        <translation>OZNAKA KANT TRAKE</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>CENA</source>
        <translation>CENA</translation>
    </message>
    <message>
        <source>STANJE [m]</source>
        <translation>STANJE [m]</translation>
    </message>
    <message>
        <source>DUZINA</source>
        <translation>DUŽINA</translation>
    </message>
    <message>
        <source>KT</source>
        <translation>KT</translation>
    </message>
    <message>
        <source>SIRINA</source>
        <translation>ŠIRINA</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>OZNAKA</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>POV</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>KOM</source>
        <translation>KOM</translation>
    </message>
    <message>
        <source>MATERIJAL</source>
        <translation>MATERIJAL</translation>
    </message>
    <message>
        <source>Ukupan broj elemenata:</source>
        <translation>Ukupan broj elemenata:</translation>
    </message>
    <message>
        <source>Ukupna povrsina elemenata:</source>
        <translation>Ukupna površina elemenata:</translation>
    </message>
    <message>
        <source>Minimalan broj tabli:</source>
        <translation>Minimalan broj tabli:</translation>
    </message>
    <message>
        <source>Dimenzije osnovne table:</source>
        <translation>Dimenzije osnovne table:</translation>
    </message>
    <message>
        <source>Ukupna cena svih elemenata:</source>
        <translation>Ukupna cena svih elemenata:</translation>
    </message>
    <message>
        <source>PLOCASTI MATERIJALI</source>
        <translation>PLOČASTI MATERIJALI</translation>
    </message>
    <message>
        <source>KANT TRAKE</source>
        <translation>KANT TRAKE</translation>
    </message>
    <message>
        <source>OZNAKA MAT.</source>
        <translation>OZNAKA MAT.</translation>
    </message>
    <message>
        <source>STANJE</source>
        <translation>STANJE</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>KOLIČINA</translation>
    </message>
    <message>
        <source>UKUPNO</source>
        <translation>UKUPNO</translation>
    </message>
    <message>
        <source>UKUPNO:</source>
        <translation>UKUPNO:</translation>
    </message>
</context>
<context>
    <name>JobCommandsUi</name>
    <message>
        <source><byte value="xd"/>Izabrano ime je folder, a ne fajl.</source>
        <translation><byte value="xd"/>Izabrano ime je folder, a ne fajl.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Izabrano ime nije obican fajl (uredjaj, cev ili soket).</source>
        <translation><byte value="xd"/>Izabrano ime nije običan fajl (uređaj, cev ili soket).</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je veci od najvece moguce baze podataka (%1 bajtova).</source>
        <translation><byte value="xd"/>Fajl je veći od najveće moguće baze podataka (%1 bajtova).</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo koristi drugi program; pokusajte ponovo malo kasnije.</source>
        <translation><byte value="xd"/>Fajl upravo koristi drugi program; pokušajte ponovo malo kasnije.</translation>
    </message>
    <message>
        <source>Ucitavanje baze podataka</source>
        <translation>Učitavanje baze podataka</translation>
    </message>
    <message>
        <source>Korvadel elements (*.tab)</source>
        <translation>Korvadel elements (*.tab)</translation>
    </message>
    <message>
        <source>&quot; nije obican fajl (folder, cev ili uredjaj). Ucitavanje obustavljeno...</source>
        <translation>&quot; nije običan fajl (folder, cev ili uređaj). Učitavanje obustavljeno...</translation>
    </message>
    <message>
        <source>Nije ispravno definisano ime fajla. Ucitavanje obustavljeno...</source>
        <translation>Nije ispravno definisano ime fajla. Učitavanje obustavljeno...</translation>
    </message>
    <message>
        <source>Greska prilikom ucitavanja podataka!</source>
        <translation>Greška prilikom učitavanja podataka!</translation>
    </message>
    <message>
        <source>Zelite li da kreirate novi prozor za ovu bazu podataka?</source>
        <translation>Želite li da kreirate novi prozor za ovu bazu podataka?</translation>
    </message>
    <message>
        <source>Baza podataka &quot;</source>
        <translation>Baza podataka &quot;</translation>
    </message>
    <message>
        <source>&quot; je vec otvorena u drugom programu (korisnik </source>
        <translation>&quot; je već otvorena u drugom programu (korisnik </translation>
    </message>
    <message>
        <source>, racunar </source>
        <translation>, računar </translation>
    </message>
    <message>
        <source>, od </source>
        <translation>, od </translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Ako je oba programa menjaju, pri snimanju cete biti upitani.</source>
        <translation>).<byte value="xd"/>Ako je oba programa menjaju, pri snimanju ćete biti upitani.</translation>
    </message>
    <message>
        <source>&quot; je otvorena i u prozoru &quot;</source>
        <translation>&quot; je otvorena i u prozoru &quot;</translation>
    </message>
    <message>
        <source>&quot; ovog programa.<byte value="xd"/>Zelite li da je ipak zamenite ovom bazom?</source>
        <translation>&quot; ovog programa.<byte value="xd"/>Želite li da je ipak zamenite ovom bazom?</translation>
    </message>
    <message>
        <source>snimio ga je prozor &quot;</source>
        <translation>snimio ga je prozor &quot;</translation>
    </message>
    <message>
        <source>&quot; ovog programa</source>
        <translation>&quot; ovog programa</translation>
    </message>
    <message>
        <source>snimio ga je drugi program</source>
        <translation>snimio ga je drugi program</translation>
    </message>
    <message>
        <source>Fajl &quot;</source>
        <translation>Fajl &quot;</translation>
    </message>
    <message>
        <source>&quot; je promenjen na disku posle ucitavanja (</source>
        <translation>&quot; je promenjen na disku posle učitavanja (</translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Zelite li da ga ipak zamenite ovom bazom? (Ne: druge mogucnosti)</source>
        <translation>).<byte value="xd"/>Želite li da ga ipak zamenite ovom bazom? (Ne: druge mogućnosti)</translation>
    </message>
    <message>
        <source>Zelite li da ovu bazu snimite pod drugim imenom? (Ne: snimanje se otkazuje, &quot;</source>
        <translation>Želite li da ovu bazu snimite pod drugim imenom? (Ne: snimanje se otkazuje, &quot;</translation>
    </message>
    <message>
        <source>&quot; ostaje kakav je.)</source>
        <translation>&quot; ostaje kakav je.)</translation>
    </message>
    <message>
        <source>&quot; nije snimljen: ovaj program snima samo spisak elemenata (*.tab) i CSV fajl (*.csv).</source>
        <translation>&quot; nije snimljen: ovaj program snima samo spisak elemenata (*.tab) i CSV fajl (*.csv).</translation>
    </message>
    <message>
        <source>&quot; vec postoji.<byte value="xd"/>Zelite li da ga zamenite?</source>
        <translation>&quot; već postoji.<byte value="xd"/>Želite li da ga zamenite?</translation>
    </message>
    <message>
        <source>&quot; nije snimljena: </source>
        <translation>&quot; nije snimljena: </translation>
    </message>
    <message>
        <source>upravo je menja drugi program (korisnik </source>
        <translation>upravo je menja drugi program (korisnik </translation>
    </message>
    <message>
        <source>). Pokusajte ponovo.</source>
        <translation>). Pokušajte ponovo.</translation>
    </message>
    <message>
        <source>fajl </source>
        <translation>fajl </translation>
    </message>
    <message>
        <source> se ne moze napraviti</source>
        <translation> se ne može napraviti</translation>
    </message>
    <message>
        <source>Greska prilikom snimanja baze podataka!</source>
        <translation>Greška prilikom snimanja baze podataka!</translation>
    </message>
    <message>
        <source>Greska prilikom izvoza podataka u CSV fajl!</source>
        <translation>Greška prilikom izvoza podataka u CSV fajl!</translation>
    </message>
    <message>
        <source>Baza podataka &quot;%1&quot; nije snimljena: folder &quot;%2&quot; nije dostupan (%3).<byte value="xd"/>Mozda je mreza ili deljeni disk iskljucen. Baza ostaje otvorena u ovom prozoru i cuva se njena kopija za obnovu; snimite je ponovo kada folder bude dostupan, ili pod drugim imenom.</source>
        <translation>Baza podataka &quot;%1&quot; nije snimljena: folder &quot;%2&quot; nije dostupan (%3).<byte value="xd"/>Možda je mreža ili deljeni disk isključen. Baza ostaje otvorena u ovom prozoru i čuva se njena kopija za obnovu; snimite je ponovo kada folder bude dostupan, ili pod drugim imenom.</translation>
    </message>
</context>
<context>
    <name>JobWindow</name>
    <message>
        <source>Etikete</source>
        <translation>Etikete</translation>
    </message>
</context>
<context>
    <name>LabelLayoutDialog</name>
    <message>
        <source>Pregled</source>
        <translation>Pregled</translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation>Štampanje</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source> - BEZ KOPIJE ZA OBNOVU</source>
        <translation> - BEZ KOPIJE ZA OBNOVU</translation>
    </message>
    <message>
        <source>nepoznato</source>
        <translation>nepoznato</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Nije moguce dodavanje! Spisak je popunjen.</source>
        <translation>Nije moguće dodavanje! Spisak je popunjen.</translation>
    </message>
    <message>
        <source>Uneli ste identican ID prethodnom ID-u trake. Operacija obustavljena bez promena.</source>
        <translation>Uneli ste identičan ID prethodnom ID-u trake. Operacija obustavljena bez promena.</translation>
    </message>
    <message>
        <source>Uneli ste pogresnu vrednost. Dozvoljene vrednosti su u opsegu [1..254]. Operacija obustavljena bez promena.</source>
        <translation>Uneli ste pogrešnu vrednost. Dozvoljene vrednosti su u opsegu [1..254]. Operacija obustavljena bez promena.</translation>
    </message>
    <message>
        <source>Dogovorila se nepredvidjena greska. Operacija obustavljena bez promena.</source>
        <translation>Dogodila se nepredviđena greška. Operacija obustavljena bez promena.</translation>
    </message>
    <message>
        <source>U selektovano addinfo polje od svakog elementa (u okviru aktivne baze i materijala) je upisana vrednost iz ovog polja! (aktivira se sa CTRL-*)</source>
        <translation>U selektovano addinfo polje od svakog elementa (u okviru aktivne baze i materijala) je upisana vrednost iz ovog polja! (aktivira se sa CTRL-*)</translation>
    </message>
    <message>
        <source>Sve addinfo informacije od svakog elementa (u okviru aktivne baze) su update-ovane na ovu vrednost!</source>
        <translation>Sve addinfo informacije od svakog elementa (u okviru aktivne baze) su update-ovane na ovu vrednost!</translation>
    </message>
    <message>
        <source>Uneta vrednost je prevelika i ne moze se upisati u bazu podataka!</source>
        <translation>Uneta vrednost je prevelika i ne može se upisati u bazu podataka!</translation>
    </message>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation>Unesite faktor množenja</translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation>Faktor množenja: </translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation>Proizvod je prevelik i ne može se upisati u bazu podataka!<byte value="xd"/>Količine nisu promenjene.</translation>
    </message>
    <message>
        <source>Postavljanje nadmere na sve elemente</source>
        <translation>Postavljanje nadmere na sve elemente</translation>
    </message>
    <message>
        <source>Postavljanje nadmere na selektovane elemente</source>
        <translation>Postavljanje nadmere na selektovane elemente</translation>
    </message>
    <message>
        <source>Nadmera (mm):</source>
        <translation>Nadmera (mm):</translation>
    </message>
    <message>
        <source>Nadmera nije postavljena: uneta vrednost je prevelika!<byte value="xd"/>Dimenzije elemenata nisu promenjene.</source>
        <translation>Nadmera nije postavljena: uneta vrednost je prevelika!<byte value="xd"/>Dimenzije elemenata nisu promenjene.</translation>
    </message>
    <message>
        <source>Posao moze imati najvise 65535 elemenata!<byte value="xd"/>Elementi nisu dodati.</source>
        <translation>Posao može imati najviše 65535 elemenata!<byte value="xd"/>Elementi nisu dodati.</translation>
    </message>
    <message>
        <source>Posao je iskoristio svih 65535 brojeva dodatnih informacija!<byte value="xd"/>Elementi sa dodatnim informacijama nisu dodati.</source>
        <translation>Posao je iskoristio svih 65535 brojeva dodatnih informacija!<byte value="xd"/>Elementi sa dodatnim informacijama nisu dodati.</translation>
    </message>
    <message>
        <source>Greska: program nije uspeo da nadje referencu na dodatne informacije o elementu!<byte value="xd"/>Novi podatak ce biti automatski kreiran u memeoriji...</source>
        <translation>Greška: program nije uspeo da nađe referencu na dodatne informacije o elementu!<byte value="xd"/>Novi podatak će biti automatski kreiran u memoriji...</translation>
    </message>
    <message>
        <source>Nije moguce brisanje materijala sa spiska, jer ima elemenata na tom materijalu!</source>
        <translation>Nije moguće brisanje materijala sa spiska, jer ima elemenata na tom materijalu!</translation>
    </message>
    <message>
        <source>Selektovani materijali su jednaki!<byte value="xd"/></source>
        <translation>Selektovani materijali su jednaki!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!</source>
        <translation>Niste ispravno izabrali materijal kojim želite da zamenite selektovani materijal!</translation>
    </message>
    <message>
        <source>Niste ispravno selektovali materijal koji zelite da zamenite!</source>
        <translation>Niste ispravno selektovali materijal koji želite da zamenite!</translation>
    </message>
    <message>
        <source>Baza podataka nije snimljena: spisak elemenata je prazan.<byte value="xd"/>Unesite bar jedan element pa ponovo izaberite &quot;Snimi&quot;.</source>
        <translation>Baza podataka nije snimljena: spisak elemenata je prazan.<byte value="xd"/>Unesite bar jedan element pa ponovo izaberite &quot;Snimi&quot;.</translation>
    </message>
    <message>
        <source>Baza koju otvarate je u starijem formatu zapisa podataka!<byte value="xd"/>U njoj postoje definisane grupe elemenata, koje ova verzija programa<byte value="xd"/>ne podrzava! Program ce automatski da ih rasformira a elemente<byte value="xd"/>iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.<byte value="xd"/></source>
        <translation>Baza koju otvarate je u starijem formatu zapisa podataka!<byte value="xd"/>U njoj postoje definisane grupe elemenata, koje ova verzija programa<byte value="xd"/>ne podržava! Program će automatski da ih rasformira a elemente<byte value="xd"/>iz tih grupa će da prebaci u spisak elemenata za optimizaciju.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nije uspelo automatsko postavljanje nadmere na kantovane stranice!<byte value="xd"/>Proverite dimenzije elementa!</source>
        <translation>Nije uspelo automatsko postavljanje nadmere na kantovane stranice!<byte value="xd"/>Proverite dimenzije elementa!</translation>
    </message>
    <message>
        <source>Element koji ste ispravljali je uklonjen opozivom.<byte value="xd"/>Ispravka je zavrsena, polja su ispraznjena.</source>
        <translation>Element koji ste ispravljali je uklonjen opozivom.<byte value="xd"/>Ispravka je završena, polja su ispražnjena.</translation>
    </message>
    <message>
        <source>Greska: nija pronadjena referenca podatka u memoriji! Dodatne informacije o elementu nisu setovane!</source>
        <translation>Greška: nije pronađena referenca podatka u memoriji! Dodatne informacije o elementu nisu setovane!</translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal!</source>
        <translation>Niste ispravno izabrali materijal!</translation>
    </message>
    <message>
        <source>Niste ispravno definisali spisak koriscenih materijala!</source>
        <translation>Niste ispravno definisali spisak korišćenih materijala!</translation>
    </message>
    <message>
        <source>Nema dovoljno memorije!<byte value="xd"/>Kant traka nije dodata.</source>
        <translation>Nema dovoljno memorije!<byte value="xd"/>Kant traka nije dodata.</translation>
    </message>
    <message>
        <source>racunam krojnu listu...</source>
        <translation>računam krojnu listu...</translation>
    </message>
</context>
<context>
    <name>OffcutLabels</name>
    <message>
        <source>Etikete ostataka</source>
        <translation>Etikete ostataka</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>ZPL za stampac etiketa (*.zpl)</source>
        <translation>ZPL za štampač etiketa (*.zpl)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [%1]</source>
        <translation>Greška pri snimanju fajla [%1]</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Greška pri upisu fajla %1 (%2).</translation>
    </message>
</context>
<context>
    <name>OtherMaterialPicker</name>
    <message>
        <source>SIFRA:</source>
        <translation>ŠIFRA:</translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation>OZNAKA:</translation>
    </message>
    <message>
        <source>JED. M.:</source>
        <translation>JED. M.:</translation>
    </message>
    <message>
        <source>CENA/JM:</source>
        <translation>CENA/JM:</translation>
    </message>
    <message>
        <source>KRIT. ST.:</source>
        <translation>KRIT. ST.:</translation>
    </message>
    <message>
        <source>STANJE:</source>
        <translation>STANJE:</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>KOLIČINA</translation>
    </message>
</context>
<context>
    <name>Printouts</name>
    <message>
        <source>nema materijala, a nijedan nije tekuci</source>
        <translation>nema materijala, a nijedan nije tekući</translation>
    </message>
    <message>
        <source>njegov materijal nema velicinu table</source>
        <translation>njegov materijal nema veličinu table</translation>
    </message>
    <message>
        <source>obrez ne ostavlja nista od table </source>
        <translation>obrez ne ostavlja ništa od table </translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>obrez ne ostavlja nista od table</source>
        <translation>obrez ne ostavlja ništa od table</translation>
    </message>
    <message>
        <source>duzina ili sirina nije veca od 0</source>
        <translation>dužina ili širina nije veća od 0</translation>
    </message>
    <message>
        <source>veci od table posle obreza</source>
        <translation>veći od table posle obreza</translation>
    </message>
    <message>
        <source> (po smeru godova)</source>
        <translation> (po smeru godova)</translation>
    </message>
    <message>
        <source>posao je prevelik za krojnu listu: </source>
        <translation>posao je prevelik za krojnu listu: </translation>
    </message>
    <message>
        <source> komada, najvise </source>
        <translation> komada, najviše </translation>
    </message>
    <message>
        <source>Krojna lista nije izracunata, </source>
        <translation>Krojna lista nije izračunata, </translation>
    </message>
    <message>
        <source>Materijal </source>
        <translation>Materijal </translation>
    </message>
    <message>
        <source> nema dimenzije table</source>
        <translation> nema dimenzije table</translation>
    </message>
    <message>
        <source> posle obreza nema upotrebljive table</source>
        <translation> posle obreza nema upotrebljive table</translation>
    </message>
    <message>
        <source> kom. nije na krojnoj listi.</source>
        <translation> kom. nije na krojnoj listi.</translation>
    </message>
    <message>
        <source>RB </source>
        <translation>RB </translation>
    </message>
    <message>
        <source> kom.) nije na krojnoj listi: </source>
        <translation> kom.) nije na krojnoj listi: </translation>
    </message>
    <message>
        <source>Ponuda važi </source>
        <translation>Ponuda važi </translation>
    </message>
    <message>
        <source> dana</source>
        <translation> dana</translation>
    </message>
    <message>
        <source> nije broj.</source>
        <translation> nije broj.</translation>
    </message>
    <message>
        <source> je beskonacna.</source>
        <translation> je beskonačna.</translation>
    </message>
    <message>
        <source> je negativna (</source>
        <translation> je negativna (</translation>
    </message>
    <message>
        <source>Cena table materijala </source>
        <translation>Cena table materijala </translation>
    </message>
    <message>
        <source>Cena kant trake </source>
        <translation>Cena kant trake </translation>
    </message>
    <message>
        <source>Podesavanje van dozvoljenih granica: </source>
        <translation>Podešavanje van dozvoljenih granica: </translation>
    </message>
    <message>
        <source> (delovi + </source>
        <translation> (delovi + </translation>
    </message>
    <message>
        <source> % otpada)</source>
        <translation> % otpada)</translation>
    </message>
    <message>
        <source>tabla</source>
        <translation>tabla</translation>
    </message>
    <message>
        <source>REZ</source>
        <translation>REZ</translation>
    </message>
    <message>
        <source>Rezanje ploca (duzina rezova)</source>
        <translation>Rezanje ploča (dužina rezova)</translation>
    </message>
    <message>
        <source>KANT</source>
        <translation>KANT</translation>
    </message>
    <message>
        <source>Kantovanje (kantovane ivice)</source>
        <translation>Kantovanje (kantovane ivice)</translation>
    </message>
    <message>
        <source>ostatak</source>
        <translation>ostatak</translation>
    </message>
    <message>
        <source>rez </source>
        <translation>rez </translation>
    </message>
    <message>
        <source> mm, obrez </source>
        <translation> mm, obrez </translation>
    </message>
    <message>
        <source>K R O J N A   L I S T A</source>
        <translation>K R O J N A   L I S T A</translation>
    </message>
    <message>
        <source>  |  tabla </source>
        <translation>  |  tabla </translation>
    </message>
    <message>
        <source>  |  elemenata: </source>
        <translation>  |  elemenata: </translation>
    </message>
    <message>
        <source>  |  iskoriscenje: </source>
        <translation>  |  iskorišćenje: </translation>
    </message>
    <message>
        <source>Ostaci od </source>
        <translation>Ostaci od </translation>
    </message>
    <message>
        <source> mm: </source>
        <translation> mm: </translation>
    </message>
    <message>
        <source>nema</source>
        <translation>nema</translation>
    </message>
    <message>
        <source>  |  rezova: </source>
        <translation>  |  rezova: </translation>
    </message>
    <message>
        <source>, faza: </source>
        <translation>, faza: </translation>
    </message>
    <message>
        <source> + obrezivanje</source>
        <translation> + obrezivanje</translation>
    </message>
    <message>
        <source>  |  raspored se ne moze seci od ivice do ivice</source>
        <translation>  |  raspored se ne može seći od ivice do ivice</translation>
    </message>
    <message>
        <source> table ovako</source>
        <translation> table ovako</translation>
    </message>
    <message>
        <source> kom)</source>
        <translation> kom)</translation>
    </message>
    <message>
        <source>Pregled: tabli </source>
        <translation>Pregled: tabli </translation>
    </message>
    <message>
        <source>, materijala </source>
        <translation>, materijala </translation>
    </message>
    <message>
        <source>, nije smesteno </source>
        <translation>, nije smesteno </translation>
    </message>
    <message>
        <source>  |  prvi rezovi </source>
        <translation>  |  prvi rezovi </translation>
    </message>
    <message>
        <source>po duzini</source>
        <translation>po dužini</translation>
    </message>
    <message>
        <source>po sirini</source>
        <translation>po širini</translation>
    </message>
    <message>
        <source> table, faza rezanja </source>
        <translation> table, faza rezanja </translation>
    </message>
    <message>
        <source>bez ogranicenja</source>
        <translation>bez ograničenja</translation>
    </message>
    <message>
        <source>Krojna lista nije izracunata: </source>
        <translation>Krojna lista nije izračunata: </translation>
    </message>
    <message>
        <source>Nema tabli za krojenje.</source>
        <translation>Nema tabli za krojenje.</translation>
    </message>
    <message>
        <source>Tabli: </source>
        <translation>Tabli: </translation>
    </message>
    <message>
        <source> (razlicitih rasporeda: </source>
        <translation> (različitih rasporeda: </translation>
    </message>
    <message>
        <source>)   Iskoriscenje: </source>
        <translation>)   Iskorišćenje: </translation>
    </message>
    <message>
        <source> %   Duzina rezova: </source>
        <translation> %   Dužina rezova: </translation>
    </message>
    <message>
        <source> m   Elemenata: </source>
        <translation> m   Elemenata: </translation>
    </message>
    <message>
        <source> kom, </source>
        <translation> kom, </translation>
    </message>
    <message>
        <source>Neke table se ne mogu seci od ivice do ivice: brojevi rezova nisu prikazani.</source>
        <translation>Neke table se ne mogu seći od ivice do ivice: brojevi rezova nisu prikazani.</translation>
    </message>
    <message>
        <source>Nije smesteno: </source>
        <translation>Nije smesteno: </translation>
    </message>
    <message>
        <source>Bez materijala - nije smesteno: </source>
        <translation>Bez materijala - nije smesteno: </translation>
    </message>
    <message>
        <source>; i jos </source>
        <translation>; i još </translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>DUZINA</source>
        <translation>DUŽINA</translation>
    </message>
    <message>
        <source>SIRINA</source>
        <translation>ŠIRINA</translation>
    </message>
    <message>
        <source>KOM</source>
        <translation>KOM</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>OZNAKA</translation>
    </message>
    <message>
        <source>Rezolucija stampaca mora biti 203 ili 300 dpi.</source>
        <translation>Rezolucija štampača mora biti 203 ili 300 dpi.</translation>
    </message>
    <message>
        <source>Zatamnjenje mora biti izmedju 0 i 30.</source>
        <translation>Zatamnjenje mora biti između 0 i 30.</translation>
    </message>
    <message>
        <source>Etiketa mora biti izmedju 20 x 15 i 500 x 500 mm.</source>
        <translation>Etiketa mora biti između 20 x 15 i 500 x 500 mm.</translation>
    </message>
    <message>
        <source>Na A4 list staje najvise </source>
        <translation>Na A4 list staje najviše </translation>
    </message>
    <message>
        <source> kolona i </source>
        <translation> kolona i </translation>
    </message>
    <message>
        <source> redova etiketa (najmanje 20 x 15 mm).</source>
        <translation> redova etiketa (najmanje 20 x 15 mm).</translation>
    </message>
    <message>
        <source>Etiketa mora biti najmanje 20 x 15 mm.</source>
        <translation>Etiketa mora biti najmanje 20 x 15 mm.</translation>
    </message>
    <message>
        <source>Margine i razmaci ne mogu biti negativni.</source>
        <translation>Margine i razmaci ne mogu biti negativni.</translation>
    </message>
    <message>
        <source>Etikete ne staju na A4 list.</source>
        <translation>Etikete ne staju na A4 list.</translation>
    </message>
    <message>
        <source>Na etiketu </source>
        <translation>Na etiketu </translation>
    </message>
    <message>
        <source> mm ne staje bar-kod; najmanja etiketa na koju staje je </source>
        <translation> mm ne staje bar-kod; najmanja etiketa na koju staje je </translation>
    </message>
    <message>
        <source> mm.</source>
        <translation> mm.</translation>
    </message>
    <message>
        <source> mm ne staje bar-kod.</source>
        <translation> mm ne staje bar-kod.</translation>
    </message>
    <message>
        <source>KOM </source>
        <translation>KOM </translation>
    </message>
    <message>
        <source>, ukupno </source>
        <translation>, ukupno </translation>
    </message>
    <message>
        <source>, uk. </source>
        <translation>, uk. </translation>
    </message>
    <message>
        <source>Korvadel pro input, verzija </source>
        <translation>Korvadel pro input, verzija </translation>
    </message>
    <message>
        <source>Korvadel Pro Input - unos podataka za optimizaciju krojenja</source>
        <translation>Korvadel Pro Input - unos podataka za optimizaciju krojenja</translation>
    </message>
    <message>
        <source>S P I S A K   E L E M E N A T A</source>
        <translation>S P I S A K   E L E M E N A T A</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>ŠIFRA</translation>
    </message>
    <message>
        <source>NAZIV</source>
        <translation>NAZIV</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>KOLIČINA</translation>
    </message>
    <message>
        <source>J.M.</source>
        <translation>J.M.</translation>
    </message>
    <message>
        <source>CENA</source>
        <translation>CENA</translation>
    </message>
    <message>
        <source>IZNOS</source>
        <translation>IZNOS</translation>
    </message>
    <message>
        <source>P O N U D A</source>
        <translation>P O N U D A</translation>
    </message>
    <message>
        <source>Kupac: </source>
        <translation>Kupac: </translation>
    </message>
    <message>
        <source>Adresa: </source>
        <translation>Adresa: </translation>
    </message>
    <message>
        <source>Telefon: </source>
        <translation>Telefon: </translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source>Osnovica (bez PDV):</source>
        <translation>Osnovica (bez PDV):</translation>
    </message>
    <message>
        <source>PDV </source>
        <translation>PDV </translation>
    </message>
    <message>
        <source>UKUPNO ZA NAPLATU:</source>
        <translation>UKUPNO ZA NAPLATU:</translation>
    </message>
    <message>
        <source>strana </source>
        <translation>strana </translation>
    </message>
    <message>
        <source>P O N U D A   (nastavak)</source>
        <translation>P O N U D A   (nastavak)</translation>
    </message>
    <message>
        <source>Upozorenja uz obracun:</source>
        <translation>Upozorenja uz obračun:</translation>
    </message>
    <message>
        <source>Napomena:</source>
        <translation>Napomena:</translation>
    </message>
    <message>
        <source>  |  OSTATAK </source>
        <translation>  |  OSTATAK </translation>
    </message>
    <message>
        <source>, stoji: </source>
        <translation>, stoji: </translation>
    </message>
    <message>
        <source>Ponuda br. </source>
        <translation>Ponuda br. </translation>
    </message>
    <message>
        <source>Nalog </source>
        <translation>Nalog </translation>
    </message>
    <message>
        <source>Posao: </source>
        <translation>Posao: </translation>
    </message>
    <message>
        <source>Dimenzije su gotove mere: debljina kant trake je oduzeta od mera za krojenje.</source>
        <translation>Dimenzije su gotove mere: debljina kant trake je oduzeta od mera za krojenje.</translation>
    </message>
    <message>
        <source>Dimenzije su mere za krojenje: debljina kant trake nije oduzeta.</source>
        <translation>Dimenzije su mere za krojenje: debljina kant trake nije oduzeta.</translation>
    </message>
    <message>
        <source> (ostaci sa zalihe: </source>
        <translation> (ostaci sa zalihe: </translation>
    </message>
    <message>
        <source> % cene)</source>
        <translation> % cene)</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>Error copying the default files from &quot;</source>
        <translation>Error copying the default files from &quot;</translation>
    </message>
    <message>
        <source>&quot; to &quot;</source>
        <translation>&quot; to &quot;</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Unos</source>
        <translation>Unos</translation>
    </message>
    <message>
        <source>Ploce</source>
        <translation>Ploče</translation>
    </message>
    <message>
        <source>Novac</source>
        <translation>Novac</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Štampa</translation>
    </message>
    <message>
        <source>Boje</source>
        <translation>Boje</translation>
    </message>
    <message>
        <source>Izgled</source>
        <translation>Izgled</translation>
    </message>
</context>
<context>
    <name>SettingsFields</name>
    <message>
        <source>UNOS 1</source>
        <translation>UNOS 1</translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation>UNOS 2</translation>
    </message>
    <message>
        <source>Obrez 1</source>
        <translation>Obrez 1</translation>
    </message>
    <message>
        <source>Obrez 2</source>
        <translation>Obrez 2</translation>
    </message>
    <message>
        <source>Bez obreza</source>
        <translation>Bez obreza</translation>
    </message>
    <message>
        <source>Sifra, naziv, cena</source>
        <translation>Šifra, naziv, cena</translation>
    </message>
    <message>
        <source>Naziv, sifra, cena</source>
        <translation>Naziv, šifra, cena</translation>
    </message>
    <message>
        <source>Broj, sifra, naziv</source>
        <translation>Broj, šifra, naziv</translation>
    </message>
    <message>
        <source>Cena, sifra, naziv</source>
        <translation>Cena, šifra, naziv</translation>
    </message>
    <message>
        <source>Cena, naziv, sifra</source>
        <translation>Cena, naziv, šifra</translation>
    </message>
    <message>
        <source>Pomocni broj, sifra, naziv</source>
        <translation>Pomoćni broj, šifra, naziv</translation>
    </message>
    <message>
        <source>Pomocni tekst, sifra</source>
        <translation>Pomoćni tekst, šifra</translation>
    </message>
    <message>
        <source>Cele table po krojnoj listi</source>
        <translation>Cele table po krojnoj listi</translation>
    </message>
    <message>
        <source>Povrsina delova + otpad</source>
        <translation>Površina delova + otpad</translation>
    </message>
    <message>
        <source>Po duzini table</source>
        <translation>Po dužini table</translation>
    </message>
    <message>
        <source>Po sirini table</source>
        <translation>Po širini table</translation>
    </message>
    <message>
        <source>Bez ogranicenja</source>
        <translation>Bez ograničenja</translation>
    </message>
    <message>
        <source>Naziv, sifra</source>
        <translation>Naziv, šifra</translation>
    </message>
    <message>
        <source>Sifra, naziv</source>
        <translation>Šifra, naziv</translation>
    </message>
    <message>
        <source>Stanje, naziv, sifra</source>
        <translation>Stanje, naziv, šifra</translation>
    </message>
    <message>
        <source>Jedinica mere</source>
        <translation>Jedinica mere</translation>
    </message>
    <message>
        <source>Sabiraj kolicine jednakih elemenata</source>
        <translation>Sabiraj količine jednakih elemenata</translation>
    </message>
    <message>
        <source>Sortiraj po duzini posle unosa</source>
        <translation>Sortiraj po dužini posle unosa</translation>
    </message>
    <message>
        <source>Brisi duzinu posle unosa</source>
        <translation>Briši dužinu posle unosa</translation>
    </message>
    <message>
        <source>Brisi sirinu posle unosa</source>
        <translation>Briši širinu posle unosa</translation>
    </message>
    <message>
        <source>Brisi kolicinu posle unosa</source>
        <translation>Briši količinu posle unosa</translation>
    </message>
    <message>
        <source>Brisi oznaku posle unosa</source>
        <translation>Briši oznaku posle unosa</translation>
    </message>
    <message>
        <source>Brisi kant trake posle unosa</source>
        <translation>Briši kant trake posle unosa</translation>
    </message>
    <message>
        <source>Automatska nadmera kantovanih strana</source>
        <translation>Automatska nadmera kantovanih strana</translation>
    </message>
    <message>
        <source>Iskljuci filter brojeva pri kucanju</source>
        <translation>Isključi filter brojeva pri kucanju</translation>
    </message>
    <message>
        <source>Redosled unosa</source>
        <translation>Redosled unosa</translation>
    </message>
    <message>
        <source>Pitaj za novi prozor pri ucitavanju</source>
        <translation>Pitaj za novi prozor pri učitavanju</translation>
    </message>
    <message>
        <source>Predlozi ime fajla pri snimanju</source>
        <translation>Predloži ime fajla pri snimanju</translation>
    </message>
    <message>
        <source>Obrez 1: duzina, prvi</source>
        <translation>Obrez 1: dužina, prvi</translation>
    </message>
    <message>
        <source>Obrez 1: duzina, drugi</source>
        <translation>Obrez 1: dužina, drugi</translation>
    </message>
    <message>
        <source>Obrez 1: sirina, prvi</source>
        <translation>Obrez 1: širina, prvi</translation>
    </message>
    <message>
        <source>Obrez 1: sirina, drugi</source>
        <translation>Obrez 1: širina, drugi</translation>
    </message>
    <message>
        <source>Obrez 2: duzina, prvi</source>
        <translation>Obrez 2: dužina, prvi</translation>
    </message>
    <message>
        <source>Obrez 2: duzina, drugi</source>
        <translation>Obrez 2: dužina, drugi</translation>
    </message>
    <message>
        <source>Obrez 2: sirina, prvi</source>
        <translation>Obrez 2: širina, prvi</translation>
    </message>
    <message>
        <source>Obrez 2: sirina, drugi</source>
        <translation>Obrez 2: širina, drugi</translation>
    </message>
    <message>
        <source>Obrez u upotrebi</source>
        <translation>Obrez u upotrebi</translation>
    </message>
    <message>
        <source>Dodatak kant trake po strani [mm]</source>
        <translation>Dodatak kant trake po strani [mm]</translation>
    </message>
    <message>
        <source>Debljina reza testere [mm]</source>
        <translation>Debljina reza testere [mm]</translation>
    </message>
    <message>
        <source>Prvi rezovi</source>
        <translation>Prvi rezovi</translation>
    </message>
    <message>
        <source>Broj faza rezanja</source>
        <translation>Broj faza rezanja</translation>
    </message>
    <message>
        <source>Najmanji ostatak: duzina [mm]</source>
        <translation>Najmanji ostatak: dužina [mm]</translation>
    </message>
    <message>
        <source>Najmanji ostatak: sirina [mm]</source>
        <translation>Najmanji ostatak: širina [mm]</translation>
    </message>
    <message>
        <source>Redosled ploca</source>
        <translation>Redosled ploča</translation>
    </message>
    <message>
        <source>Redosled dodatnog materijala</source>
        <translation>Redosled dodatnog materijala</translation>
    </message>
    <message>
        <source>Broj decimala iznosa</source>
        <translation>Broj decimala iznosa</translation>
    </message>
    <message>
        <source>Cena reza po metru</source>
        <translation>Cena reza po metru</translation>
    </message>
    <message>
        <source>Cena kantovanja po metru</source>
        <translation>Cena kantovanja po metru</translation>
    </message>
    <message>
        <source>PDV [%]</source>
        <translation>PDV [%]</translation>
    </message>
    <message>
        <source>Ploce u ponudi</source>
        <translation>Ploče u ponudi</translation>
    </message>
    <message>
        <source>Otpad uz povrsinu delova [%]</source>
        <translation>Otpad uz površinu delova [%]</translation>
    </message>
    <message>
        <source>Ponuda vazi [dana]</source>
        <translation>Ponuda važi [dana]</translation>
    </message>
    <message>
        <source>Stampaj kantovanje</source>
        <translation>Štampaj kantovanje</translation>
    </message>
    <message>
        <source>Stampaj mere u milimetrima</source>
        <translation>Štampaj mere u milimetrima</translation>
    </message>
    <message>
        <source>Crn tekst u tabeli</source>
        <translation>Crn tekst u tabeli</translation>
    </message>
    <message>
        <source>Simbolicke oznake kant traka</source>
        <translation>Simboličke oznake kant traka</translation>
    </message>
    <message>
        <source>Zaglavlje, red 1</source>
        <translation>Zaglavlje, red 1</translation>
    </message>
    <message>
        <source>Zaglavlje, red 2</source>
        <translation>Zaglavlje, red 2</translation>
    </message>
    <message>
        <source>Zaglavlje, red 3</source>
        <translation>Zaglavlje, red 3</translation>
    </message>
    <message>
        <source>Zaglavlje, red 4</source>
        <translation>Zaglavlje, red 4</translation>
    </message>
    <message>
        <source>Kljuc</source>
        <translation>Ključ</translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation>Selektovani tekst</translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation>Pozadina sel. teksta</translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation>Pozadina kontrola</translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation>Pozadina glavnog prozora</translation>
    </message>
    <message>
        <source>Pozadinska slika glavnog prozora</source>
        <translation>Pozadinska slika glavnog prozora</translation>
    </message>
    <message>
        <source>Dimenzije su gotove mere</source>
        <translation>Dimenzije su gotove mere</translation>
    </message>
    <message>
        <source>Obrez ostatka sa zalihe, po strani [mm]</source>
        <translation>Obrez ostatka sa zalihe, po strani [mm]</translation>
    </message>
    <message>
        <source>Ne koristi ostatke sa zalihe u krojnoj listi</source>
        <translation>Ne koristi ostatke sa zalihe u krojnoj listi</translation>
    </message>
    <message>
        <source>Ostatak sa zalihe u ponudi [% cene povrsine]</source>
        <translation>Ostatak sa zalihe u ponudi [% cene površine]</translation>
    </message>
    <message>
        <source>Valuta u ponudi (do 3 slova)</source>
        <translation>Valuta u ponudi (do 3 slova)</translation>
    </message>
</context>
<context>
    <name>StockWindow</name>
    <message>
        <source>po duzini</source>
        <translation>po dužini</translation>
    </message>
    <message>
        <source>po sirini</source>
        <translation>po širini</translation>
    </message>
    <message>
        <source>bez</source>
        <translation>bez</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Prekini</source>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>%1 (%2 od %3)</source>
        <translation>%1 (%2 od %3)</translation>
    </message>
</context>
<context>
    <name>korvadel::AboutBox</name>
    <message>
        <source>Korvadel - besplatan program za unos podataka</source>
        <translation>Korvadel - besplatan program za unos podataka</translation>
    </message>
    <message>
        <source>Verzija </source>
        <translation>Verzija </translation>
    </message>
    <message>
        <source>Korvadel Pro Input je besplatan pomocni program za unos podataka. U njega se ukucavaju dimenzije elemenata koje treba iseci iz ploca, spisak se snima i odnosi u radionicu koja radi sa programom za optimizaciju krojenja, tako da tamosnji operateri ne moraju ponovo da ukucavaju podatke.</source>
        <translation>Korvadel Pro Input je besplatan pomoćni program za unos podataka. U njega se ukucavaju dimenzije elemenata koje treba iseći iz ploča, spisak se snima i odnosi u radionicu koja radi sa programom za optimizaciju krojenja, tako da tamošnji operateri ne moraju ponovo da ukucavaju podatke.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
</context>
<context>
    <name>korvadel::BillingItemDialog</name>
    <message>
        <source>Stavka za naplatu</source>
        <translation>Stavka za naplatu</translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation>OZNAKA:</translation>
    </message>
    <message>
        <source>SIFRA:</source>
        <translation>ŠIFRA:</translation>
    </message>
    <message>
        <source>KOLICINA:</source>
        <translation>KOLIČINA:</translation>
    </message>
    <message>
        <source>JED. CENA:</source>
        <translation>JED. CENA:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation>Niste ispravno popunili količinu materijala!</translation>
    </message>
</context>
<context>
    <name>korvadel::BillingItemsPage</name>
    <message>
        <source>Obrisi selektovane</source>
        <translation>Obriši selektovane</translation>
    </message>
    <message>
        <source>Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)</source>
        <translation>Pomnoži ceo spisak sa... (samo stavke koje nisu evidentirane)</translation>
    </message>
    <message>
        <source>Nije moguca izmena stavke koja je vec evidentirana kroz optimizaciju!</source>
        <translation>Nije moguća izmena stavke koja je već evidentirana kroz optimizaciju!</translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation>Proizvod je prevelik i ne može se upisati u bazu podataka!<byte value="xd"/>Količine nisu promenjene.</translation>
    </message>
</context>
<context>
    <name>korvadel::CatalogueWindow</name>
    <message>
        <source>Katalozi</source>
        <translation>Katalozi</translation>
    </message>
    <message>
        <source>&amp;Ploce</source>
        <translation>&amp;Ploče</translation>
    </message>
    <message>
        <source>&amp;Kant trake</source>
        <translation>&amp;Kant trake</translation>
    </message>
    <message>
        <source>&amp;Ostali materijal i usluge</source>
        <translation>&amp;Ostali materijal i usluge</translation>
    </message>
    <message>
        <source>P&amp;reporucene trake</source>
        <translation>P&amp;reporučene trake</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Nov red (Insert)</source>
        <translation>Nov red (Insert)</translation>
    </message>
    <message>
        <source>Dupliraj</source>
        <translation>Dupliraj</translation>
    </message>
    <message>
        <source>Kopija izabranih redova (Ctrl+D)</source>
        <translation>Kopija izabranih redova (Ctrl+D)</translation>
    </message>
    <message>
        <source>Obrisi</source>
        <translation>Obriši</translation>
    </message>
    <message>
        <source>Brisanje izabranih redova (Delete)</source>
        <translation>Brisanje izabranih redova (Delete)</translation>
    </message>
    <message>
        <source>Cene...</source>
        <translation>Cene...</translation>
    </message>
    <message>
        <source>Promena cene izabranih redova za procenat ili na iznos (Ctrl+P)</source>
        <translation>Promena cene izabranih redova za procenat ili na iznos (Ctrl+P)</translation>
    </message>
    <message>
        <source>Uvoz CSV...</source>
        <translation>Uvoz CSV...</translation>
    </message>
    <message>
        <source>Cenovnik dobavljaca iz CSV fajla</source>
        <translation>Cenovnik dobavljača iz CSV fajla</translation>
    </message>
    <message>
        <source>Izvoz CSV...</source>
        <translation>Izvoz CSV...</translation>
    </message>
    <message>
        <source>Katalog u CSV fajl</source>
        <translation>Katalog u CSV fajl</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Opozovi</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Ponovi</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Snimi</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Snimanje kataloga (Ctrl+S)</source>
        <translation>Snimanje kataloga (Ctrl+S)</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Taj katalog se ne moze menjati dok se fajl ne popravi.</source>
        <translation>Taj katalog se ne može menjati dok se fajl ne popravi.</translation>
    </message>
    <message>
        <source>Trazi:</source>
        <translation>Traži:</translation>
    </message>
    <message>
        <source>sifra, naziv ili bilo koja vrednost (Ctrl+F)</source>
        <translation>šifra, naziv ili bilo koja vrednost (Ctrl+F)</translation>
    </message>
    <message>
        <source>Red %1, %2: %3</source>
        <translation>Red %1, %2: %3</translation>
    </message>
    <message>
        <source>Sifra novog reda:</source>
        <translation>Šifra novog reda:</translation>
    </message>
    <message>
        <source>Sifra: %1</source>
        <translation>Šifra: %1</translation>
    </message>
    <message>
        <source>Obrisati izabrani red iz kataloga?</source>
        <translation>Obrisati izabrani red iz kataloga?</translation>
    </message>
    <message>
        <source>Obrisati %1 izabranih redova iz kataloga?</source>
        <translation>Obrisati %1 izabranih redova iz kataloga?</translation>
    </message>
    <message>
        <source>Unesite procenat (npr. 5% ili -3%) ili novu cenu (npr. 12,50).</source>
        <translation>Unesite procenat (npr. 5% ili -3%) ili novu cenu (npr. 12,50).</translation>
    </message>
    <message>
        <source>Cena: %1</source>
        <translation>Cena: %1</translation>
    </message>
    <message>
        <source>Promena cene</source>
        <translation>Promena cene</translation>
    </message>
    <message>
        <source>Izabranih redova: %1. Procenat (npr. 5% ili -3%) ili nova cena (npr. 12,50):</source>
        <translation>Izabranih redova: %1. Procenat (npr. 5% ili -3%) ili nova cena (npr. 12,50):</translation>
    </message>
    <message>
        <source>Uvoz cenovnika</source>
        <translation>Uvoz cenovnika</translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)</source>
        <translation>CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Svi fajlovi (*)</source>
        <translation>Svi fajlovi (*)</translation>
    </message>
    <message>
        <source>Greska pri citanju fajla [%1]</source>
        <translation>Greška pri čitanju fajla [%1]</translation>
    </message>
    <message>
        <source>Da li cenovnik zamenjuje ceo katalog?<byte value="xd"/><byte value="xd"/>Da: katalog ce biti tacno ono sto je u fajlu.<byte value="xd"/>Ne: postojece sifre dobijaju nove vrednosti, nove se dodaju.</source>
        <translation>Da li cenovnik zamenjuje ceo katalog?<byte value="xd"/><byte value="xd"/>Da: katalog će biti tačno ono što je u fajlu.<byte value="xd"/>Ne: postojeće šifre dobijaju nove vrednosti, nove se dodaju.</translation>
    </message>
    <message>
        <source>Kolone cenovnika</source>
        <translation>Kolone cenovnika</translation>
    </message>
    <message>
        <source>Kolone fajla: %1<byte value="xd"/>Sta je u kojoj koloni, po redu (npr. sifra,naziv,ignore,cena):</source>
        <translation>Kolone fajla: %1<byte value="xd"/>Šta je u kojoj koloni, po redu (npr. šifra,naziv,ignore,cena):</translation>
    </message>
    <message>
        <source>...<byte value="xd"/></source>
        <translation>...<byte value="xd"/></translation>
    </message>
    <message>
        <source>Cenovnik nije uvezen, nista nije promenjeno:<byte value="xd"/><byte value="xd"/></source>
        <translation>Cenovnik nije uvezen, ništa nije promenjeno:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Cenovnik ne menja nista u katalogu.</source>
        <translation>Cenovnik ne menja ništa u katalogu.</translation>
    </message>
    <message>
        <source>Dodaje se: %1, menja se: %2, brise se: %3.<byte value="xd"/><byte value="xd"/></source>
        <translation>Dodaje se: %1, menja se: %2, briše se: %3.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>Primeniti cenovnik?</source>
        <translation><byte value="xd"/>Primeniti cenovnik?</translation>
    </message>
    <message>
        <source>Izvoz kataloga</source>
        <translation>Izvoz kataloga</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [%1]</source>
        <translation>Greška pri snimanju fajla [%1]</translation>
    </message>
    <message>
        <source>Katalog nije snimljen:<byte value="xd"/><byte value="xd"/></source>
        <translation>Katalog nije snimljen:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Drugi program je u medjuvremenu menjao katalog; njegove izmene su spojene sa vasim.<byte value="xd"/></source>
        <translation>Drugi program je u međuvremenu menjao katalog; njegove izmene su spojene sa vašim.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Katalozi su promenjeni. Snimiti izmene?</source>
        <translation>Katalozi su promenjeni. Snimiti izmene?</translation>
    </message>
</context>
<context>
    <name>korvadel::CsvImportDialog</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation>Uvoz iz CSV</translation>
    </message>
    <message>
        <source>zarez ( , )</source>
        <translation>zarez ( , )</translation>
    </message>
    <message>
        <source>tacka-zarez ( ; )</source>
        <translation>tačka-zarez ( ; )</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>Prvi red je zaglavlje</source>
        <translation>Prvi red je zaglavlje</translation>
    </message>
    <message>
        <source>Razdvajac:</source>
        <translation>Razdvajač:</translation>
    </message>
    <message>
        <source>Kodiranje:</source>
        <translation>Kodiranje:</translation>
    </message>
    <message>
        <source>Jedinica duzina:</source>
        <translation>Jedinica dužina:</translation>
    </message>
    <message>
        <source>Uvezi</source>
        <translation>Uvezi</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Kolona</source>
        <translation>Kolona</translation>
    </message>
    <message>
        <source>Redova: %1, za uvoz: %2, ne moze da se ucita: %3</source>
        <translation>Redova: %1, za uvoz: %2, ne može da se učita: %3</translation>
    </message>
</context>
<context>
    <name>korvadel::CustomerDataPage</name>
    <message>
        <source>Kupac:</source>
        <translation>Kupac:</translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation>Adresa:</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>NAPOMENA:</source>
        <translation>NAPOMENA:</translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayout</name>
    <message>
        <source>Krojna lista</source>
        <translation>Krojna lista</translation>
    </message>
    <message>
        <source>Minimalan broj tabli po povrsini: %1  |  po krojnoj listi: </source>
        <translation>Minimalan broj tabli po površini: %1  |  po krojnoj listi: </translation>
    </message>
    <message>
        <source>racuna se...</source>
        <translation>računa se...</translation>
    </message>
    <message>
        <source>[%1] %2: %3, iskoriscenje %4 %</source>
        <translation>[%1] %2: %3, iskorišćenje %4 %</translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation>  |  nije smesteno: %1 - %2</translation>
    </message>
    <message>
        <source>Krojna lista jos nije izracunata.</source>
        <translation>Krojna lista još nije izračunata.</translation>
    </message>
    <message>
        <source>Ovaj posao je vec iskrojen. Iskrojiti ga ponovo i opet uzeti table i ostatke sa zalihe?</source>
        <translation>Ovaj posao je već iskrojen. Iskrojiti ga ponovo i opet uzeti table i ostatke sa zalihe?</translation>
    </message>
    <message>
        <source>Ostaci %1 vise nisu na zalihi (iskrojeni su na drugom racunaru). Krojna lista se racuna ponovo; pogledajte je pre krojenja.</source>
        <translation>Ostaci %1 više nisu na zalihi (iskrojeni su na drugom računaru). Krojna lista se računa ponovo; pogledajte je pre krojenja.</translation>
    </message>
    <message>
        <source>Zalihe nisu promenjene:<byte value="xd"/>%1</source>
        <translation>Zalihe nisu promenjene:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Iskrojeno: table i ostaci su skinuti sa zalihe. Novih ostataka nema.</source>
        <translation>Iskrojeno: table i ostaci su skinuti sa zalihe. Novih ostataka nema.</translation>
    </message>
    <message>
        <source> - ostaci.pdf</source>
        <translation> - ostaci.pdf</translation>
    </message>
    <message>
        <source>Iskrojeno</source>
        <translation>Iskrojeno</translation>
    </message>
    <message>
        <source>Iskrojeno. Novi ostaci na zalihi: %1.<byte value="xd"/>Sacuvati njihove etikete (PDF ili ZPL)?</source>
        <translation>Iskrojeno. Novi ostaci na zalihi: %1.<byte value="xd"/>Sačuvati njihove etikete (PDF ili ZPL)?</translation>
    </message>
    <message>
        <source>Ponistiti krojenje ovog posla? Table i ostaci koje je uzeo vracaju se na zalihu, a ostaci koje je ostavio skidaju se sa nje.</source>
        <translation>Poništiti krojenje ovog posla? Table i ostaci koje je uzeo vraćaju se na zalihu, a ostaci koje je ostavio skidaju se sa nje.</translation>
    </message>
    <message>
        <source>Ovaj posao nije iskrojen; zalihe nisu promenjene.</source>
        <translation>Ovaj posao nije iskrojen; zalihe nisu promenjene.</translation>
    </message>
    <message>
        <source>Krojenje je ponisteno: table i ostaci su vraceni na zalihu.</source>
        <translation>Krojenje je poništeno: table i ostaci su vraćeni na zalihu.</translation>
    </message>
    <message>
        <source>Ostaci %1 su u medjuvremenu iskrojeni za drugi posao i ne skidaju se.</source>
        <translation>Ostaci %1 su u međuvremenu iskrojeni za drugi posao i ne skidaju se.</translation>
    </message>
    <message>
        <source>Ponisti iskrojeno</source>
        <translation>Poništi iskrojeno</translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayoutWindow</name>
    <message>
        <source>Krojna lista - </source>
        <translation>Krojna lista - </translation>
    </message>
    <message>
        <source>Uvecaj</source>
        <translation>Uvećaj</translation>
    </message>
    <message>
        <source>Umanji</source>
        <translation>Umanji</translation>
    </message>
    <message>
        <source>Cela strana</source>
        <translation>Cela strana</translation>
    </message>
    <message>
        <source>Po sirini</source>
        <translation>Po širini</translation>
    </message>
    <message>
        <source>Stampaj</source>
        <translation>Štampaj</translation>
    </message>
    <message>
        <source>Racuna se krojna lista...</source>
        <translation>Računa se krojna lista...</translation>
    </message>
    <message>
        <source>Tabli: %1</source>
        <translation>Tabli: %1</translation>
    </message>
    <message>
        <source>  |  %1: %2, iskoriscenje %3 %</source>
        <translation>  |  %1: %2, iskorišćenje %3 %</translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation>  |  nije smesteno: %1 - %2</translation>
    </message>
    <message>
        <source>Izvoz DXF...</source>
        <translation>Izvoz DXF...</translation>
    </message>
    <message>
        <source>, ostataka sa zalihe %1</source>
        <translation>, ostataka sa zalihe %1</translation>
    </message>
    <message>
        <source> (na zalihi samo %1)</source>
        <translation> (na zalihi samo %1)</translation>
    </message>
    <message>
        <source>Izvoz DXF - folder za crteze tabli</source>
        <translation>Izvoz DXF - folder za crteže tabli</translation>
    </message>
    <message>
        <source>Izvoz DXF</source>
        <translation>Izvoz DXF</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Greška pri upisu fajla %1 (%2).</translation>
    </message>
    <message>
        <source>Izvoz DXF je prekinut. Upisano fajlova: %1 od %2 (%3).</source>
        <translation>Izvoz DXF je prekinut. Upisano fajlova: %1 od %2 (%3).</translation>
    </message>
    <message>
        <source>Upisano DXF fajlova: %1 (%2).</source>
        <translation>Upisano DXF fajlova: %1 (%2).</translation>
    </message>
</context>
<context>
    <name>korvadel::EdgeBandPicker</name>
    <message>
        <source>KANT TRAKE</source>
        <translation>KANT TRAKE</translation>
    </message>
    <message>
        <source>MAGACIN KANT TRAKA</source>
        <translation>MAGACIN KANT TRAKA</translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation>PRETRAGA:</translation>
    </message>
    <message>
        <source>Sifra</source>
        <translation>Šifra</translation>
    </message>
    <message>
        <source>Oznaka</source>
        <translation>Oznaka</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Deblj.</source>
        <translation>Deblj.</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Širina</translation>
    </message>
    <message>
        <source>PREPORUCENE TRAKE ZA MATERIJAL</source>
        <translation>PREPORUČENE TRAKE ZA MATERIJAL</translation>
    </message>
    <message>
        <source>SORTIRANJE</source>
        <translation>SORTIRANJE</translation>
    </message>
    <message>
        <source>Prema sifri</source>
        <translation>Prema šifri</translation>
    </message>
    <message>
        <source>Prema oznaci</source>
        <translation>Prema oznaci</translation>
    </message>
</context>
<context>
    <name>korvadel::ElementListPage</name>
    <message>
        <source>Izbor materijala sa spiska selektovanih materijala (Selekcija se vrsi na stranici &quot;izbor materijala&quot;)</source>
        <translation>Izbor materijala sa spiska selektovanih materijala (Selekcija se vrši na stranici &quot;izbor materijala&quot;)</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>EDIT</translation>
    </message>
    <message>
        <source>Ukljuci/iskljuci mod za direktnu izmenu podataka u tabeli</source>
        <translation>Uključi/isključi mod za direktnu izmenu podataka u tabeli</translation>
    </message>
    <message>
        <source>Prati teksturu</source>
        <translation>Prati teksturu</translation>
    </message>
    <message>
        <source>kom</source>
        <translation>kom</translation>
    </message>
    <message>
        <source>STAMPANJE</source>
        <translation>ŠTAMPANJE</translation>
    </message>
    <message>
        <source>ETIKETE</source>
        <translation>ETIKETE</translation>
    </message>
    <message>
        <source>Stampanje etiketa za razlicite elemente</source>
        <translation>Štampanje etiketa za različite elemente</translation>
    </message>
    <message>
        <source>Stampanje 1 etikete na svakih n elemenata</source>
        <translation>Štampanje 1 etikete na svakih n elemenata</translation>
    </message>
    <message>
        <source>PREGLED PRE STAMPANJA</source>
        <translation>PREGLED PRE ŠTAMPANJA</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryBandList</name>
    <message>
        <source>IZABRANE KANT TRAKE</source>
        <translation>IZABRANE KANT TRAKE</translation>
    </message>
    <message>
        <source>Spisak koriscenih vrsta kant traka u ovom poslu</source>
        <translation>Spisak korišćenih vrsta kant traka u ovom poslu</translation>
    </message>
    <message>
        <source>Pozivanje magacina kant traka</source>
        <translation>Pozivanje magacina kant traka</translation>
    </message>
    <message>
        <source>Zapamti kao podrazumevani spisak kant traka</source>
        <translation>Zapamti kao podrazumevani spisak kant traka</translation>
    </message>
    <message>
        <source>Obrisi selektovanu kant traku sa spiska</source>
        <translation>Obriši selektovanu kant traku sa spiska</translation>
    </message>
    <message>
        <source>Obrisi ceo spisak kant traka</source>
        <translation>Obriši ceo spisak kant traka</translation>
    </message>
    <message>
        <source>Promeni ID selektovane trake (oprez sa ovom funkcijom!)</source>
        <translation>Promeni ID selektovane trake (oprez sa ovom funkcijom!)</translation>
    </message>
    <message>
        <source>Spisak podrazumevanih kant traka je uspesno azuriran!</source>
        <translation>Spisak podrazumevanih kant traka je uspešno ažuriran!</translation>
    </message>
    <message>
        <source>Nije uspesno azuriran spisak podrazumevanih kant traka!</source>
        <translation>Nije uspešno ažuriran spisak podrazumevanih kant traka!</translation>
    </message>
    <message>
        <source>Unesite novi ID za selektovanu kant traku</source>
        <translation>Unesite novi ID za selektovanu kant traku</translation>
    </message>
    <message>
        <source>Novi ID:</source>
        <translation>Novi ID:</translation>
    </message>
    <message>
        <source>I Z B O R  K T</source>
        <translation>I Z B O R  K T</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryDialog</name>
    <message>
        <source>Unos podataka</source>
        <translation>Unos podataka</translation>
    </message>
    <message>
        <source>Osnovni podaci</source>
        <translation>Osnovni podaci</translation>
    </message>
    <message>
        <source>Dodatne informacije</source>
        <translation>Dodatne informacije</translation>
    </message>
    <message>
        <source>Unos podataka - </source>
        <translation>Unos podataka - </translation>
    </message>
</context>
<context>
    <name>korvadel::EntryElementPage</name>
    <message>
        <source>Polje za unos duzine elementa</source>
        <translation>Polje za unos dužine elementa</translation>
    </message>
    <message>
        <source>Polje za unos sirine elementa</source>
        <translation>Polje za unos širine elementa</translation>
    </message>
    <message>
        <source>Gornje kantovanje duzine</source>
        <translation>Gornje kantovanje dužine</translation>
    </message>
    <message>
        <source>Donje kantovanje duzine</source>
        <translation>Donje kantovanje dužine</translation>
    </message>
    <message>
        <source>Levo kantovanje sirine</source>
        <translation>Levo kantovanje širine</translation>
    </message>
    <message>
        <source>Desno kantovanje sirine</source>
        <translation>Desno kantovanje širine</translation>
    </message>
    <message>
        <source>Polje za unos broja komada</source>
        <translation>Polje za unos broja komada</translation>
    </message>
    <message>
        <source>Polje za unos oznake elementa</source>
        <translation>Polje za unos oznake elementa</translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation>TEKSTURA</translation>
    </message>
    <message>
        <source>Da li element prati teksturu (ne sme da se rotira) ?</source>
        <translation>Da li element prati teksturu (ne sme da se rotira) ?</translation>
    </message>
    <message>
        <source>KANTOVANJE</source>
        <translation>KANTOVANJE</translation>
    </message>
    <message>
        <source>DIM</source>
        <translation>DIM</translation>
    </message>
    <message>
        <source>Duzina:</source>
        <translation>Dužina:</translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation>Širina:</translation>
    </message>
    <message>
        <source>Komada:</source>
        <translation>Komada:</translation>
    </message>
    <message>
        <source>Oznaka:</source>
        <translation>Oznaka:</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje kantovanja</source>
        <translation>Uključivanje / Isključivanje kantovanja</translation>
    </message>
    <message>
        <source>OZNAKE ELEM.</source>
        <translation>OZNAKE ELEM.</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje unosa oznaka elemenata</source>
        <translation>Uključivanje / Isključivanje unosa oznaka elemenata</translation>
    </message>
    <message>
        <source>TEKSTURA</source>
        <translation>TEKSTURA</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje pracenja teksture</source>
        <translation>Uključivanje / Isključivanje praćenja teksture</translation>
    </message>
    <message>
        <source>CRTANJE SLIKE</source>
        <translation>CRTANJE SLIKE</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi</source>
        <translation>Uključivanje / Isključivanje crtanja sličice elementa koji se unosi</translation>
    </message>
    <message>
        <source>UNOS 1</source>
        <translation>UNOS 1</translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation>UNOS 2</translation>
    </message>
    <message>
        <source>Izbor redosleda unosa informacija</source>
        <translation>Izbor redosleda unosa informacija</translation>
    </message>
    <message>
        <source>OK    </source>
        <translation>OK    </translation>
    </message>
    <message>
        <source>Mini prikaz elementa koji se unosi</source>
        <translation>Mini prikaz elementa koji se unosi</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryInfoPage</name>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>DODATNE INFORMACIJE</source>
        <translation>DODATNE INFORMACIJE</translation>
    </message>
</context>
<context>
    <name>korvadel::JobQuote</name>
    <message>
        <source>PONUDA</source>
        <translation>PONUDA</translation>
    </message>
    <message>
        <source>Pregled ponude</source>
        <translation>Pregled ponude</translation>
    </message>
    <message>
        <source>Stampanje ponude</source>
        <translation>Štampanje ponude</translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl...</source>
        <translation>Ponuda u PDF fajl...</translation>
    </message>
    <message>
        <source>Ponuda nije napravljena, jer bi bila pogresna:</source>
        <translation>Ponuda nije napravljena, jer bi bila pogrešna:</translation>
    </message>
    <message>
        <source>Ponuda - </source>
        <translation>Ponuda - </translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl</source>
        <translation>Ponuda u PDF fajl</translation>
    </message>
    <message>
        <source>PDF fajl (*.pdf)</source>
        <translation>PDF fajl (*.pdf)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [</source>
        <translation>Greška pri snimanju fajla [</translation>
    </message>
</context>
<context>
    <name>korvadel::JobStatisticsPage</name>
    <message>
        <source>RB.</source>
        <translation>RB.</translation>
    </message>
    <message>
        <source>NAZIV</source>
        <translation>NAZIV</translation>
    </message>
    <message>
        <source>VREDNOST</source>
        <translation>VREDNOST</translation>
    </message>
</context>
<context>
    <name>korvadel::JobWindow</name>
    <message>
        <source>Baza podataka &quot;</source>
        <translation>Baza podataka &quot;</translation>
    </message>
    <message>
        <source>&quot; nije sacuvana. Zelite li da je zatvorite?<byte value="xd"/></source>
        <translation>&quot; nije sačuvana. Želite li da je zatvorite?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nije uspesno ucitan spisak podrazumevanih kant traka!</source>
        <translation>Nije uspešno učitan spisak podrazumevanih kant traka!</translation>
    </message>
    <message>
        <source>Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u magacinu!<byte value="xd"/>Broj traka koje nisu pronadjene u magacinu: </source>
        <translation>Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u magacinu!<byte value="xd"/>Broj traka koje nisu pronađene u magacinu: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>RADI ISPRAVNOSTI PODATAKA, BILO BI DOBRO DA OBRISETE CEO SPISAK, I PONOVO IZVRSITE IZBOR<byte value="xd"/>KANT TRAKA KOJE CETE KORISTITI U OPTIMIZACIJI.</source>
        <translation><byte value="xd"/><byte value="xd"/>RADI ISPRAVNOSTI PODATAKA, BILO BI DOBRO DA OBRIŠETE CEO SPISAK, I PONOVO IZVRŠITE IZBOR<byte value="xd"/>KANT TRAKA KOJE ĆETE KORISTITI U OPTIMIZACIJI.</translation>
    </message>
    <message>
        <source>Etikete</source>
        <translation>Etikete</translation>
    </message>
    <message>
        <source>Jedna etiketa na svakih n elemenata, n =</source>
        <translation>Jedna etiketa na svakih n elemenata, n =</translation>
    </message>
    <message>
        <source>Unesite ceo broj od 1 do 65535.</source>
        <translation>Unesite ceo broj od 1 do 65535.</translation>
    </message>
    <message>
        <source>To je %1 etiketa. Zelite li zaista da ih stampate?</source>
        <translation>To je %1 etiketa. Želite li zaista da ih štampate?</translation>
    </message>
    <message>
        <source>Stampac %1 ima drajver: etikete u ZPL-u salju se samo na red bez drajvera (raw).</source>
        <translation>Štampač %1 ima drajver: etikete u ZPL-u šalju se samo na red bez drajvera (raw).</translation>
    </message>
    <message>
        <source>Etikete nisu poslate na %1:<byte value="xd"/>%2</source>
        <translation>Etikete nisu poslate na %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Etikete u PDF</source>
        <translation>Etikete u PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Greška pri upisu fajla %1 (%2).</translation>
    </message>
    <message>
        <source>Elementi</source>
        <translation>Elementi</translation>
    </message>
    <message>
        <source>Izbor materijala</source>
        <translation>Izbor materijala</translation>
    </message>
    <message>
        <source>Dodatni Materijal</source>
        <translation>Dodatni Materijal</translation>
    </message>
    <message>
        <source>Podaci o kupcu</source>
        <translation>Podaci o kupcu</translation>
    </message>
    <message>
        <source>Statistika baze</source>
        <translation>Statistika baze</translation>
    </message>
</context>
<context>
    <name>korvadel::LabelLayoutDialog</name>
    <message>
        <source>Etikete</source>
        <translation>Etikete</translation>
    </message>
    <message>
        <source>A4 list sa etiketama</source>
        <translation>A4 list sa etiketama</translation>
    </message>
    <message>
        <source>Stampac za etikete (rolna)</source>
        <translation>Štampač za etikete (rolna)</translation>
    </message>
    <message>
        <source>A4 list</source>
        <translation>A4 list</translation>
    </message>
    <message>
        <source>Kolona:</source>
        <translation>Kolona:</translation>
    </message>
    <message>
        <source>Redova:</source>
        <translation>Redova:</translation>
    </message>
    <message>
        <source>Sirina etikete:</source>
        <translation>Širina etikete:</translation>
    </message>
    <message>
        <source>Visina etikete:</source>
        <translation>Visina etikete:</translation>
    </message>
    <message>
        <source>Leva margina:</source>
        <translation>Leva margina:</translation>
    </message>
    <message>
        <source>Gornja margina:</source>
        <translation>Gornja margina:</translation>
    </message>
    <message>
        <source>Razmak izmedju kolona:</source>
        <translation>Razmak između kolona:</translation>
    </message>
    <message>
        <source>Razmak izmedju redova:</source>
        <translation>Razmak između redova:</translation>
    </message>
    <message>
        <source>Rolna</source>
        <translation>Rolna</translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation>Širina:</translation>
    </message>
    <message>
        <source>Visina:</source>
        <translation>Visina:</translation>
    </message>
    <message>
        <source>Rezolucija:</source>
        <translation>Rezolucija:</translation>
    </message>
    <message>
        <source>Zatamnjenje:</source>
        <translation>Zatamnjenje:</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Odustani</translation>
    </message>
</context>
<context>
    <name>korvadel::MainWindow</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation>Uvoz iz CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)</source>
        <translation>CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Svi fajlovi (*)</source>
        <translation>Svi fajlovi (*)</translation>
    </message>
    <message>
        <source>Nova</source>
        <translation>Nova</translation>
    </message>
    <message>
        <source>Nova baza|Kreiranje nove baze podataka</source>
        <translation>Nova baza|Kreiranje nove baze podataka</translation>
    </message>
    <message>
        <source>Ucitaj</source>
        <translation>Učitaj</translation>
    </message>
    <message>
        <source>Ucitavanje podataka|Ucitavanje podataka uz fajla</source>
        <translation>Učitavanje podataka|Učitavanje podataka uz fajla</translation>
    </message>
    <message>
        <source>Snimi</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Snimanje podataka|Snimanje podataka u fajl</source>
        <translation>Snimanje podataka|Snimanje podataka u fajl</translation>
    </message>
    <message>
        <source>Dodvanje</source>
        <translation>Dodavanje</translation>
    </message>
    <message>
        <source>Dodavanje|Dodavanje podataka u aktivni prozor</source>
        <translation>Dodavanje|Dodavanje podataka u aktivni prozor</translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation>Štampanje</translation>
    </message>
    <message>
        <source>Stampanje|Stampanje spiska elemenata</source>
        <translation>Štampanje|Štampanje spiska elemenata</translation>
    </message>
    <message>
        <source>&amp;Datoteka</source>
        <translation>&amp;Datoteka</translation>
    </message>
    <message>
        <source>Uvoz iz CSV...</source>
        <translation>Uvoz iz CSV...</translation>
    </message>
    <message>
        <source>Podesavanja</source>
        <translation>Podešavanja</translation>
    </message>
    <message>
        <source>Podesavanja|Podesavanja programa</source>
        <translation>Podešavanja|Podešavanja programa</translation>
    </message>
    <message>
        <source>Zatvori prozor</source>
        <translation>Zatvori prozor</translation>
    </message>
    <message>
        <source>Zatvori prozor|Zatvaranje aktivnog prozora</source>
        <translation>Zatvori prozor|Zatvaranje aktivnog prozora</translation>
    </message>
    <message>
        <source>Izlaz</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Izlaz|Zatvaranje programa</source>
        <translation>Izlaz|Zatvaranje programa</translation>
    </message>
    <message>
        <source>&amp;Prozor</source>
        <translation>&amp;Prozor</translation>
    </message>
    <message>
        <source>Kaskadno</source>
        <translation>Kaskadno</translation>
    </message>
    <message>
        <source>Kaskadno|Poredjaj prozore kaskadno</source>
        <translation>Kaskadno|Poređaj prozore kaskadno</translation>
    </message>
    <message>
        <source>Poplocaj</source>
        <translation>Popločaj</translation>
    </message>
    <message>
        <source>Poplocaj|Poredjaj prozore jedan pored drugog</source>
        <translation>Popločaj|Poređaj prozore jedan pored drugog</translation>
    </message>
    <message>
        <source>Sledeci</source>
        <translation>Sledeći</translation>
    </message>
    <message>
        <source>Osvezi</source>
        <translation>Osveži</translation>
    </message>
    <message>
        <source>Osvezi|Osvezavanje tabela svih prozora</source>
        <translation>Osveži|Osvežavanje tabela svih prozora</translation>
    </message>
    <message>
        <source>&amp;Uredi</source>
        <translation>&amp;Uredi</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Opozovi</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Ponovi</translation>
    </message>
    <message>
        <source>Kopija za obnovu baze &quot;</source>
        <translation>Kopija za obnovu baze &quot;</translation>
    </message>
    <message>
        <source>&quot; se ponovo cuva.</source>
        <translation>&quot; se ponovo čuva.</translation>
    </message>
    <message>
        <source>&quot; ne moze da se sacuva u </source>
        <translation>&quot; ne može da se sačuva u </translation>
    </message>
    <message>
        <source>. Ako se program nasilno prekine, promene ce biti izgubljene.</source>
        <translation>. Ako se program nasilno prekine, promene će biti izgubljene.</translation>
    </message>
    <message>
        <source>Kopija nesacuvane baze podataka &quot;</source>
        <translation>Kopija nesačuvane baze podataka &quot;</translation>
    </message>
    <message>
        <source>&quot; ne moze da se procita.<byte value="xd"/>Zelite li da je obrisete?</source>
        <translation>&quot; ne može da se pročita.<byte value="xd"/>Želite li da je obrišete?</translation>
    </message>
    <message>
        <source>Obnovljena baza </source>
        <translation>Obnovljena baza </translation>
    </message>
    <message>
        <source><byte value="xd"/>Kopija od: </source>
        <translation><byte value="xd"/>Kopija od: </translation>
    </message>
    <message>
        <source>, elemenata: </source>
        <translation>, elemenata: </translation>
    </message>
    <message>
        <source> od </source>
        <translation> od </translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je nesacuvana baza podataka </source>
        <translation>Program nije bio pravilno zatvoren. Pronađena je nesačuvana baza podataka </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da je ponovo otvorite? (Ne: kopija se brise.)</source>
        <translation>.<byte value="xd"/>Želite li da je ponovo otvorite? (Ne: kopija se briše.)</translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je OSTECENA kopija nesacuvane baze podataka </source>
        <translation>Program nije bio pravilno zatvoren. Pronađena je OŠTEĆENA kopija nesačuvane baze podataka </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da otvorite ono sto moze da se procita?</source>
        <translation>.<byte value="xd"/>Želite li da otvorite ono što može da se pročita?</translation>
    </message>
    <message>
        <source>Zelite li da obrisete ostecenu kopiju baze </source>
        <translation>Želite li da obrišete oštećenu kopiju baze </translation>
    </message>
    <message>
        <source>?<byte value="xd"/>(Ne: kopija ostaje i nudi se pri sledecem pokretanju.)</source>
        <translation>?<byte value="xd"/>(Ne: kopija ostaje i nudi se pri sledećem pokretanju.)</translation>
    </message>
    <message>
        <source>Greska pri snimanju podesavanja u &quot;</source>
        <translation>Greška pri snimanju podešavanja u &quot;</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je simbolicka veza ka fajlu van programske fascikle i ne menja se.</source>
        <translation><byte value="xd"/>Fajl je simbolička veza ka fajlu van programske fascikle i ne menja se.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo menja drugi program (korisnik %1, racunar %2, od %3).</source>
        <translation><byte value="xd"/>Fajl upravo menja drugi program (korisnik %1, računar %2, od %3).</translation>
    </message>
    <message>
        <source>Izbor jezika ne moze da se sacuva u programskoj fascikli.</source>
        <translation>Izbor jezika ne može da se sačuva u programskoj fascikli.</translation>
    </message>
    <message>
        <source>Katalozi</source>
        <translation>Katalozi</translation>
    </message>
    <message>
        <source>Katalozi|Ploce, kant trake, ostali materijal i usluge, cene</source>
        <translation>Katalozi|Ploče, kant trake, ostali materijal i usluge, cene</translation>
    </message>
    <message>
        <source>Cene posla iz kataloga</source>
        <translation>Cene posla iz kataloga</translation>
    </message>
    <message>
        <source>Cene iz kataloga|Materijali i trake aktivnog posla dobijaju cene iz kataloga</source>
        <translation>Cene iz kataloga|Materijali i trake aktivnog posla dobijaju cene iz kataloga</translation>
    </message>
    <message>
        <source>Posao vec ima cene iz kataloga.</source>
        <translation>Posao već ima cene iz kataloga.</translation>
    </message>
    <message>
        <source>Nove cene iz kataloga:<byte value="xd"/><byte value="xd"/></source>
        <translation>Nove cene iz kataloga:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Katalozi iz primera</source>
        <translation>Katalozi iz primera</translation>
    </message>
    <message>
        <source>Ploce, trake i cene su jos uvek one iz primera koji dolazi uz program. Unesite svoje pre prve ponude.</source>
        <translation>Ploče, trake i cene su još uvek one iz primera koji dolazi uz program. Unesite svoje pre prve ponude.</translation>
    </message>
    <message>
        <source>Otvori kataloge</source>
        <translation>Otvori kataloge</translation>
    </message>
    <message>
        <source>Kasnije</source>
        <translation>Kasnije</translation>
    </message>
    <message>
        <source>Ostaci i zalihe</source>
        <translation>Ostaci i zalihe</translation>
    </message>
    <message>
        <source>Ostaci i zalihe|Ostaci na zalihi i broj celih tabli po materijalu</source>
        <translation>Ostaci i zalihe|Ostaci na zalihi i broj celih tabli po materijalu</translation>
    </message>
</context>
<context>
    <name>korvadel::MaterialsPage</name>
    <message>
        <source>Selekcija materijala iz baze materijala (enter za selekciju)</source>
        <translation>Selekcija materijala iz baze materijala (enter za selekciju)</translation>
    </message>
    <message>
        <source>DODAJ MATERIJAL</source>
        <translation>DODAJ MATERIJAL</translation>
    </message>
    <message>
        <source>Dodavanje materijala na spisak izabranih materijala</source>
        <translation>Dodavanje materijala na spisak izabranih materijala</translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation>PRETRAGA:</translation>
    </message>
    <message>
        <source>Pretraga po sifri materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation>Pretraga po šifri materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</translation>
    </message>
    <message>
        <source>Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation>Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Filter za pretragu po sifri materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation>Filter za pretragu po šifri materijala (ukucajte pojam pa pritisnite enter)</translation>
    </message>
    <message>
        <source>Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation>Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)</translation>
    </message>
    <message>
        <source>SPISAK IZABRANIH MATERIJALA</source>
        <translation>SPISAK IZABRANIH MATERIJALA</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>ŠIFRA</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>OZNAKA</translation>
    </message>
    <message>
        <source>ELEMENTI</source>
        <translation>ELEMENTI</translation>
    </message>
    <message>
        <source>POVRSINA</source>
        <translation>POVRŠINA</translation>
    </message>
    <message>
        <source>Spisak izabranih materijala za ovaj posao</source>
        <translation>Spisak izabranih materijala za ovaj posao</translation>
    </message>
    <message>
        <source>Obrisi materijal</source>
        <translation>Obriši materijal</translation>
    </message>
    <message>
        <source>Brisanje selektovanog materijala sa spiska</source>
        <translation>Brisanje selektovanog materijala sa spiska</translation>
    </message>
    <message>
        <source>Obrisi ceo spisak</source>
        <translation>Obriši ceo spisak</translation>
    </message>
    <message>
        <source>Zameni sel. mat. - izabranim materijalom</source>
        <translation>Zameni sel. mat. - izabranim materijalom</translation>
    </message>
</context>
<context>
    <name>korvadel::OtherMaterialPicker</name>
    <message>
        <source>Magacin dodatnog materijala</source>
        <translation>Magacin dodatnog materijala</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala...</source>
        <translation>Referenca podatka nije pronađena u memoriji... Nije moguće dodavanje ovog materijala...</translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation>Niste ispravno popunili količinu materijala!</translation>
    </message>
</context>
<context>
    <name>korvadel::SettingsDialog</name>
    <message>
        <source>Podesavanja</source>
        <translation>Podešavanja</translation>
    </message>
    <message>
        <source>Tekstovi zaglavlja se cuvaju sifrovani kljucem.</source>
        <translation>Tekstovi zaglavlja se čuvaju šifrovani ključem.</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>#RRGGBB ili system:N</source>
        <translation>#RRGGBB ili system:N</translation>
    </message>
    <message>
        <source>Izbor...</source>
        <translation>Izbor...</translation>
    </message>
    <message>
        <source>%1 do %2</source>
        <translation>%1 do %2</translation>
    </message>
    <message>
        <source>Polje &quot;</source>
        <translation>Polje &quot;</translation>
    </message>
    <message>
        <source>&quot; ne moze da primi ovu vrednost.</source>
        <translation>&quot; ne može da primi ovu vrednost.</translation>
    </message>
    <message>
        <source>Po jeziku sistema</source>
        <translation>Po jeziku sistema</translation>
    </message>
    <message>
        <source>Izvorni tekstovi (bez nasih slova)</source>
        <translation>Izvorni tekstovi (bez naših slova)</translation>
    </message>
    <message>
        <source>Jezik:</source>
        <translation>Jezik:</translation>
    </message>
    <message>
        <source>Novi jezik vazi od sledeceg pokretanja programa.</source>
        <translation>Novi jezik važi od sledećeg pokretanja programa.</translation>
    </message>
</context>
<context>
    <name>korvadel::StockWindow</name>
    <message>
        <source>Oznaka</source>
        <translation>Oznaka</translation>
    </message>
    <message>
        <source>Materijal</source>
        <translation>Materijal</translation>
    </message>
    <message>
        <source>Duzina</source>
        <translation>Dužina</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Širina</translation>
    </message>
    <message>
        <source>Godovi</source>
        <translation>Godovi</translation>
    </message>
    <message>
        <source>Gde stoji</source>
        <translation>Gde stoji</translation>
    </message>
    <message>
        <source>Iz posla</source>
        <translation>Iz posla</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Ostaci i zalihe</source>
        <translation>Ostaci i zalihe</translation>
    </message>
    <message>
        <source>&amp;Materijal:</source>
        <translation>&amp;Materijal:</translation>
    </message>
    <message>
        <source>&amp;Trazi:</source>
        <translation>&amp;Traži:</translation>
    </message>
    <message>
        <source>oznaka, posao, gde stoji ili bilo koja vrednost (Ctrl+F)</source>
        <translation>oznaka, posao, gde stoji ili bilo koja vrednost (Ctrl+F)</translation>
    </message>
    <message>
        <source>Cele table na zalihi (materijal koji nije naveden: neograniceno):</source>
        <translation>Cele table na zalihi (materijal koji nije naveden: neograničeno):</translation>
    </message>
    <message>
        <source>Broj tabli</source>
        <translation>Broj tabli</translation>
    </message>
    <message>
        <source>Dodaj ostatak</source>
        <translation>Dodaj ostatak</translation>
    </message>
    <message>
        <source>Nov ostatak na zalihi (Insert)</source>
        <translation>Nov ostatak na zalihi (Insert)</translation>
    </message>
    <message>
        <source>Ukloni</source>
        <translation>Ukloni</translation>
    </message>
    <message>
        <source>Uklanjanje izabranih ostataka sa zalihe (Delete)</source>
        <translation>Uklanjanje izabranih ostataka sa zalihe (Delete)</translation>
    </message>
    <message>
        <source>Cele table...</source>
        <translation>Cele table...</translation>
    </message>
    <message>
        <source>Broj celih tabli jednog materijala (Ctrl+B)</source>
        <translation>Broj celih tabli jednog materijala (Ctrl+B)</translation>
    </message>
    <message>
        <source>Etikete...</source>
        <translation>Etikete...</translation>
    </message>
    <message>
        <source>Etikete izabranih ostataka, PDF ili ZPL (Ctrl+E)</source>
        <translation>Etikete izabranih ostataka, PDF ili ZPL (Ctrl+E)</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Opozovi</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Ponovi</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Osvezi</source>
        <translation>Osveži</translation>
    </message>
    <message>
        <source>Zalihe kakve su sada u fajlu (F5, Ctrl+S)</source>
        <translation>Zalihe kakve su sada u fajlu (F5, Ctrl+S)</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Zalihe se ne mogu procitati:<byte value="xd"/>%1</source>
        <translation>Zalihe se ne mogu pročitati:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>(svi)</source>
        <translation>(svi)</translation>
    </message>
    <message>
        <source>Zalihe nisu promenjene:<byte value="xd"/>%1</source>
        <translation>Zalihe nisu promenjene:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Ostatak %1 vise nije na zalihi (iskrojen ili uklonjen na drugom racunaru).</source>
        <translation>Ostatak %1 više nije na zalihi (iskrojen ili uklonjen na drugom računaru).</translation>
    </message>
    <message>
        <source>Ostatak %1 je u medjuvremenu promenjen na drugom racunaru.</source>
        <translation>Ostatak %1 je u međuvremenu promenjen na drugom računaru.</translation>
    </message>
    <message>
        <source>Ostatak %1 je vec na zalihi.</source>
        <translation>Ostatak %1 je već na zalihi.</translation>
    </message>
    <message>
        <source>Broj tabli %1 je u medjuvremenu promenjen na drugom racunaru (sada: %2).</source>
        <translation>Broj tabli %1 je u međuvremenu promenjen na drugom računaru (sada: %2).</translation>
    </message>
    <message>
        <source>neograniceno</source>
        <translation>neograničeno</translation>
    </message>
    <message>
        <source>Ta izmena nije upisana; prikazane su zalihe kakve su sada.</source>
        <translation>Ta izmena nije upisana; prikazane su zalihe kakve su sada.</translation>
    </message>
    <message>
        <source>Mera ostatka je ceo broj milimetara, od 1 do %1.</source>
        <translation>Mera ostatka je ceo broj milimetara, od 1 do %1.</translation>
    </message>
    <message>
        <source>Godovi: &quot;po duzini&quot; (d), &quot;po sirini&quot; (s) ili &quot;bez&quot; (b).</source>
        <translation>Godovi: &quot;po dužini&quot; (d), &quot;po širini&quot; (s) ili &quot;bez&quot; (b).</translation>
    </message>
    <message>
        <source>Broj tabli je ceo broj (0 i vise), ili prazno za neograniceno.</source>
        <translation>Broj tabli je ceo broj (0 i više), ili prazno za neograničeno.</translation>
    </message>
    <message>
        <source>Materijal i mera u mm (npr. IV18-BELA 1500x800):</source>
        <translation>Materijal i mera u mm (npr. IV18-BELA 1500x800):</translation>
    </message>
    <message>
        <source>Unesite materijal i meru, npr. IV18-BELA 1500x800.</source>
        <translation>Unesite materijal i meru, npr. IV18-BELA 1500x800.</translation>
    </message>
    <message>
        <source>Ukloniti ostatak %1 sa zalihe?</source>
        <translation>Ukloniti ostatak %1 sa zalihe?</translation>
    </message>
    <message>
        <source>Ukloniti %1 izabranih ostataka sa zalihe?</source>
        <translation>Ukloniti %1 izabranih ostataka sa zalihe?</translation>
    </message>
    <message>
        <source>Cele table</source>
        <translation>Cele table</translation>
    </message>
    <message>
        <source>Materijal i broj celih tabli na zalihi (bez broja: neograniceno):</source>
        <translation>Materijal i broj celih tabli na zalihi (bez broja: neograničeno):</translation>
    </message>
    <message>
        <source>ostaci.pdf</source>
        <translation>ostaci.pdf</translation>
    </message>
    <message>
        <source>Cele table %1 bez ogranicenja (broj se brise)?</source>
        <translation>Cele table %1 bez ograničenja (broj se briše)?</translation>
    </message>
</context>
</TS>
