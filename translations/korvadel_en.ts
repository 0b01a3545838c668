<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BillingItemsPage</name>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation>Enter the multiplication factor</translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation>Multiplication factor: </translation>
    </message>
</context>
<context>
    <name>CatalogueWindow</name>
    <message>
        <source>Sifra</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Naziv</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Duzina</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Godovi</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Cena/m2</source>
        <translation>Price/m2</translation>
    </message>
    <message>
        <source>Stanje</source>
        <translation>In stock</translation>
    </message>
    <message>
        <source>Debljina</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Cena/m</source>
        <translation>Price/m</translation>
    </message>
    <message>
        <source>Stanje [m]</source>
        <translation>In stock [m]</translation>
    </message>
    <message>
        <source>Jed. mere</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Cena/JM</source>
        <translation>Price/unit</translation>
    </message>
    <message>
        <source>Sifra ploce</source>
        <translation>Board code</translation>
    </message>
    <message>
        <source>Preporucene trake</source>
        <translation>Recommended bands</translation>
    </message>
</context>
<context>
    <name>EdgeBandPicker</name>
    <message>
        <source>Filtriranje prema debljini trake</source>
        <translation>Filter by band thickness</translation>
    </message>
    <message>
        <source>Filtriranje prema sirini trake</source>
        <translation>Filter by band width</translation>
    </message>
    <message>
        <source>Filtriranje prema sifri</source>
        <translation>Filter by code</translation>
    </message>
    <message>
        <source>Filtriranje prema oznaci</source>
        <translation>Filter by label</translation>
    </message>
</context>
<context>
    <name>ElementGridMenu</name>
    <message>
        <source>Obrisi element(e)</source>
        <translation>Delete part(s)</translation>
    </message>
    <message>
        <source>Izmena podataka</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation>GRAIN</translation>
    </message>
    <message>
        <source>Postavi na selektovane elemente</source>
        <translation>Set on the selected parts</translation>
    </message>
    <message>
        <source>Postavi na sve elemente</source>
        <translation>Set on all parts</translation>
    </message>
    <message>
        <source>Ukloni sa selektovanih elemenata</source>
        <translation>Remove from the selected parts</translation>
    </message>
    <message>
        <source>Ukloni sa svih elemenata</source>
        <translation>Remove from all parts</translation>
    </message>
    <message>
        <source>Kontra-textura na svim elementima</source>
        <translation>Cross grain on all parts</translation>
    </message>
    <message>
        <source>Kontra-textura na selektovanim elementima</source>
        <translation>Cross grain on the selected parts</translation>
    </message>
    <message>
        <source>PREBACIVANJE PODATAKA</source>
        <translation>DATA TRANSFER</translation>
    </message>
    <message>
        <source>Zapamti element(e)</source>
        <translation>Copy part(s)</translation>
    </message>
    <message>
        <source>Pozovi element(e)</source>
        <translation>Paste part(s)</translation>
    </message>
    <message>
        <source>Iseci element(e)</source>
        <translation>Cut part(s)</translation>
    </message>
    <message>
        <source>Pomnozi spisak elemenata sa...</source>
        <translation>Multiply the parts list by...</translation>
    </message>
    <message>
        <source>Pomnozi selektovane elemente sa...</source>
        <translation>Multiply the selected parts by...</translation>
    </message>
    <message>
        <source>Postavi prioritet</source>
        <translation>Set priority</translation>
    </message>
    <message>
        <source>SORTIRANJE SPISKA</source>
        <translation>SORT THE LIST</translation>
    </message>
    <message>
        <source>Prema duzini elementa</source>
        <translation>By part length</translation>
    </message>
    <message>
        <source>Prema sirini elementa</source>
        <translation>By part width</translation>
    </message>
    <message>
        <source>Prema povrsini elementa</source>
        <translation>By part area</translation>
    </message>
    <message>
        <source>Prema oznaci elementa</source>
        <translation>By part label</translation>
    </message>
    <message>
        <source>Prema indexu materijala</source>
        <translation>By material index</translation>
    </message>
    <message>
        <source>NADMERA</source>
        <translation>OVERSIZE</translation>
    </message>
    <message>
        <source>Postavi nadmeru na kantovane stranice</source>
        <translation>Set oversize on banded edges</translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice</source>
        <translation>Set oversize on all edges</translation>
    </message>
    <message>
        <source>Postavi nadmeru na sve stranice selektovanih elelenata</source>
        <translation>Set oversize on all edges of the selected parts</translation>
    </message>
    <message>
        <source>PODESAVANJE BOJE</source>
        <translation>COLOUR SETTINGS</translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation>Selected text</translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation>Selected text background</translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation>Controls background</translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation>Main window background</translation>
    </message>
    <message>
        <source>Promeni materijal za elemente na sel. mat.</source>
        <translation>Change the material of the parts on the sel. mat.</translation>
    </message>
</context>
<context>
    <name>ElementListPage</name>
    <message>
        <source>Stampanje cele tabele</source>
        <translation>Print the whole table</translation>
    </message>
    <message>
        <source>Stampanje spiska elemenata</source>
        <translation>Print the parts list</translation>
    </message>
    <message>
        <source>Stampanje selektovanih redova</source>
        <translation>Print the selected rows</translation>
    </message>
</context>
<context>
    <name>Grids</name>
    <message>
        <source>RB</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>OZNAKA KANT TRAKE</source>
        <translation>EDGE BAND LABEL</translation>
    </message>
    <message>
        <source>D</source>
        <translation>T</translation>
    </message>
    <message>
        <source>CENA</source>
        <translation>PRICE</translation>
    </message>
    <message>
        <source>STANJE [m]</source>
        <translation>STOCK [m]</translation>
    </message>
    <message>
        <source>DUZINA</source>
        <translation>LENGTH</translation>
    </message>
    <message>
        <source>KT</source>
        <translation>EB</translation>
    </message>
    <message>
        <source>SIRINA</source>
        <translation>WIDTH</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>LABEL</translation>
    </message>
    <message>
        <source>POV</source>
        <translation>AREA</translation>
    </message>
    <message>
        <source>T</source>
        <translation>G</translation>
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
        <translation>QTY</translation>
    </message>
    <message>
        <source>MATERIJAL</source>
        <translation>MATERIAL</translation>
    </message>
    <message>
        <source>Ukupan broj elemenata:</source>
        <translation>Total number of parts:</translation>
    </message>
    <message>
        <source>Ukupna povrsina elemenata:</source>
        <translation>Total area of the parts:</translation>
    </message>
    <message>
        <source>Minimalan broj tabli:</source>
        <translation>Fewest boards:</translation>
    </message>
    <message>
        <source>Dimenzije osnovne table:</source>
        <translation>Size of the base board:</translation>
    </message>
    <message>
        <source>Ukupna cena svih elemenata:</source>
        <translation>Total price of all parts:</translation>
    </message>
    <message>
        <source>PLOCASTI MATERIJALI</source>
        <translation>BOARD MATERIALS</translation>
    </message>
    <message>
        <source>KANT TRAKE</source>
        <translation>EDGE BANDS</translation>
    </message>
    <message>
        <source>OZNAKA MAT.</source>
        <translation>MAT. LABEL</translation>
    </message>
    <message>
        <source>STANJE</source>
        <translation>STOCK</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>QUANTITY</translation>
    </message>
    <message>
        <source>UKUPNO</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>UKUPNO:</source>
        <translation>TOTAL:</translation>
    </message>
</context>
<context>
    <name>JobCommandsUi</name>
    <message>
        <source><byte value="xd"/>Izabrano ime je folder, a ne fajl.</source>
        <translation><byte value="xd"/>The chosen name is a folder, not a file.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Izabrano ime nije obican fajl (uredjaj, cev ili soket).</source>
        <translation><byte value="xd"/>The chosen name is not a regular file (a device, pipe or socket).</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je veci od najvece moguce baze podataka (%1 bajtova).</source>
        <translation><byte value="xd"/>The file is larger than the largest possible database (%1 bytes).</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo koristi drugi program; pokusajte ponovo malo kasnije.</source>
        <translation><byte value="xd"/>Another program is using the file right now; try again a little later.</translation>
    </message>
    <message>
        <source>Ucitavanje baze podataka</source>
        <translation>Load a database</translation>
    </message>
    <message>
        <source>Korvadel elements (*.tab)</source>
        <translation>Korvadel elements (*.tab)</translation>
    </message>
    <message>
        <source>&quot; nije obican fajl (folder, cev ili uredjaj). Ucitavanje obustavljeno...</source>
        <translation>&quot; is not a regular file (a folder, pipe or device). Loading stopped...</translation>
    </message>
    <message>
        <source>Nije ispravno definisano ime fajla. Ucitavanje obustavljeno...</source>
        <translation>The file name is not valid. Loading stopped...</translation>
    </message>
    <message>
        <source>Greska prilikom ucitavanja podataka!</source>
        <translation>Error loading the data!</translation>
    </message>
    <message>
        <source>Zelite li da kreirate novi prozor za ovu bazu podataka?</source>
        <translation>Do you want to open a new window for this database?</translation>
    </message>
    <message>
        <source>Baza podataka &quot;</source>
        <translation>Database &quot;</translation>
    </message>
    <message>
        <source>&quot; je vec otvorena u drugom programu (korisnik </source>
        <translation>&quot; is already open in another program (user </translation>
    </message>
    <message>
        <source>, racunar </source>
        <translation>, computer </translation>
    </message>
    <message>
        <source>, od </source>
        <translation>, since </translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Ako je oba programa menjaju, pri snimanju cete biti upitani.</source>
        <translation>).<byte value="xd"/>If both programs change it, you will be asked when saving.</translation>
    </message>
    <message>
        <source>&quot; je otvorena i u prozoru &quot;</source>
        <translation>&quot; is also open in the window &quot;</translation>
    </message>
    <message>
        <source>&quot; ovog programa.<byte value="xd"/>Zelite li da je ipak zamenite ovom bazom?</source>
        <translation>&quot; of this program.<byte value="xd"/>Do you still want to replace it with this database?</translation>
    </message>
    <message>
        <source>snimio ga je prozor &quot;</source>
        <translation>the window &quot;</translation>
    </message>
    <message>
        <source>&quot; ovog programa</source>
        <translation>&quot; of this program</translation>
    </message>
    <message>
        <source>snimio ga je drugi program</source>
        <translation>another program saved it</translation>
    </message>
    <message>
        <source>Fajl &quot;</source>
        <translation>File &quot;</translation>
    </message>
    <message>
        <source>&quot; je promenjen na disku posle ucitavanja (</source>
        <translation>&quot; has changed on disk since it was loaded (</translation>
    </message>
    <message>
        <source>).<byte value="xd"/>Zelite li da ga ipak zamenite ovom bazom? (Ne: druge mogucnosti)</source>
        <translation>).<byte value="xd"/>Do you still want to replace it with this database? (No: other choices)</translation>
    </message>
    <message>
        <source>Zelite li da ovu bazu snimite pod drugim imenom? (Ne: snimanje se otkazuje, &quot;</source>
        <translation>Do you want to save this database under another name? (No: saving is cancelled, &quot;</translation>
    </message>
    <message>
        <source>&quot; ostaje kakav je.)</source>
        <translation>&quot; stays as it is.)</translation>
    </message>
    <message>
        <source>&quot; nije snimljen: ovaj program snima samo spisak elemenata (*.tab) i CSV fajl (*.csv).</source>
        <translation>&quot; was not saved: this program saves only the parts list (*.tab) and a CSV file (*.csv).</translation>
    </message>
    <message>
        <source>&quot; vec postoji.<byte value="xd"/>Zelite li da ga zamenite?</source>
        <translation>&quot; already exists.<byte value="xd"/>Do you want to replace it?</translation>
    </message>
    <message>
        <source>&quot; nije snimljena: </source>
        <translation>&quot; was not saved: </translation>
    </message>
    <message>
        <source>upravo je menja drugi program (korisnik </source>
        <translation>another program is changing it right now (user </translation>
    </message>
    <message>
        <source>). Pokusajte ponovo.</source>
        <translation>). Try again.</translation>
    </message>
    <message>
        <source>fajl </source>
        <translation>file </translation>
    </message>
    <message>
        <source> se ne moze napraviti</source>
        <translation> cannot be created</translation>
    </message>
    <message>
        <source>Greska prilikom snimanja baze podataka!</source>
        <translation>Error saving the database!</translation>
    </message>
    <message>
        <source>Greska prilikom izvoza podataka u CSV fajl!</source>
        <translation>Error exporting the data to a CSV file!</translation>
    </message>
    <message>
        <source>Baza podataka &quot;%1&quot; nije snimljena: folder &quot;%2&quot; nije dostupan (%3).<byte value="xd"/>Mozda je mreza ili deljeni disk iskljucen. Baza ostaje otvorena u ovom prozoru i cuva se njena kopija za obnovu; snimite je ponovo kada folder bude dostupan, ili pod drugim imenom.</source>
        <translation>Database &quot;%1&quot; was not saved: folder &quot;%2&quot; is not reachable (%3).<byte value="xd"/>The network or the shared drive may be down. The database stays open in this window and a recovery copy of it is kept; save it again when the folder is reachable, or under another name.</translation>
    </message>
</context>
<context>
    <name>JobWindow</name>
    <message>
        <source>Etikete</source>
        <translation>Labels</translation>
    </message>
</context>
<context>
    <name>LabelLayoutDialog</name>
    <message>
        <source>Pregled</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation>Printing</translation>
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
        <translation> - NO RECOVERY COPY</translation>
    </message>
    <message>
        <source>nepoznato</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Nije moguce dodavanje! Spisak je popunjen.</source>
        <translation>Cannot add! The list is full.</translation>
    </message>
    <message>
        <source>Uneli ste identican ID prethodnom ID-u trake. Operacija obustavljena bez promena.</source>
        <translation>You entered the same ID the band already has. Stopped without changes.</translation>
    </message>
    <message>
        <source>Uneli ste pogresnu vrednost. Dozvoljene vrednosti su u opsegu [1..254]. Operacija obustavljena bez promena.</source>
        <translation>You entered a wrong value. Allowed values are [1..254]. Stopped without changes.</translation>
    </message>
    <message>
        <source>Dogovorila se nepredvidjena greska. Operacija obustavljena bez promena.</source>
        <translation>An unexpected error occurred. The operation was stopped without changes.</translation>
    </message>
    <message>
        <source>U selektovano addinfo polje od svakog elementa (u okviru aktivne baze i materijala) je upisana vrednost iz ovog polja! (aktivira se sa CTRL-*)</source>
        <translation>The value of this field was written into the selected addinfo field of every part (in the active database and material)! (CTRL-* does this)</translation>
    </message>
    <message>
        <source>Sve addinfo informacije od svakog elementa (u okviru aktivne baze) su update-ovane na ovu vrednost!</source>
        <translation>All addinfo fields of every part (in the active database) were set to this value!</translation>
    </message>
    <message>
        <source>Uneta vrednost je prevelika i ne moze se upisati u bazu podataka!</source>
        <translation>The value is too large to be written to the database!</translation>
    </message>
    <message>
        <source>Unesite faktor mnozenja</source>
        <translation>Enter the multiplication factor</translation>
    </message>
    <message>
        <source>Faktor mnozenja: </source>
        <translation>Multiplication factor: </translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation>The product is too large to be written to the database!<byte value="xd"/>The quantities are unchanged.</translation>
    </message>
    <message>
        <source>Postavljanje nadmere na sve elemente</source>
        <translation>Oversize on all parts</translation>
    </message>
    <message>
        <source>Postavljanje nadmere na selektovane elemente</source>
        <translation>Oversize on the selected parts</translation>
    </message>
    <message>
        <source>Nadmera (mm):</source>
        <translation>Oversize (mm):</translation>
    </message>
    <message>
        <source>Nadmera nije postavljena: uneta vrednost je prevelika!<byte value="xd"/>Dimenzije elemenata nisu promenjene.</source>
        <translation>The oversize was not set: the value is too large!<byte value="xd"/>The sizes of the parts are unchanged.</translation>
    </message>
    <message>
        <source>Posao moze imati najvise 65535 elemenata!<byte value="xd"/>Elementi nisu dodati.</source>
        <translation>A job can have at most 65535 parts!<byte value="xd"/>The parts were not added.</translation>
    </message>
    <message>
        <source>Posao je iskoristio svih 65535 brojeva dodatnih informacija!<byte value="xd"/>Elementi sa dodatnim informacijama nisu dodati.</source>
        <translation>The job has used all 65535 numbers of additional information!<byte value="xd"/>Parts with additional information were not added.</translation>
    </message>
    <message>
        <source>Greska: program nije uspeo da nadje referencu na dodatne informacije o elementu!<byte value="xd"/>Novi podatak ce biti automatski kreiran u memeoriji...</source>
        <translation>Error: the program could not find the reference to the part&apos;s additional information!<byte value="xd"/>A new record will be created in memory...</translation>
    </message>
    <message>
        <source>Nije moguce brisanje materijala sa spiska, jer ima elemenata na tom materijalu!</source>
        <translation>The material cannot be removed from the list, because parts use it!</translation>
    </message>
    <message>
        <source>Selektovani materijali su jednaki!<byte value="xd"/></source>
        <translation>The selected materials are the same!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!</source>
        <translation>You did not choose a valid material to replace the selected material with!</translation>
    </message>
    <message>
        <source>Niste ispravno selektovali materijal koji zelite da zamenite!</source>
        <translation>You did not select a valid material to replace!</translation>
    </message>
    <message>
        <source>Baza podataka nije snimljena: spisak elemenata je prazan.<byte value="xd"/>Unesite bar jedan element pa ponovo izaberite &quot;Snimi&quot;.</source>
        <translation>The database was not saved: the parts list is empty.<byte value="xd"/>Enter at least one part, then choose &quot;Save&quot; again.</translation>
    </message>
    <message>
        <source>Baza koju otvarate je u starijem formatu zapisa podataka!<byte value="xd"/>U njoj postoje definisane grupe elemenata, koje ova verzija programa<byte value="xd"/>ne podrzava! Program ce automatski da ih rasformira a elemente<byte value="xd"/>iz tih grupa ce da prebaci u spisak elemenata za optimizaciju.<byte value="xd"/></source>
        <translation>The database you are opening is in an older data format!<byte value="xd"/>It holds groups of parts, which this version of the program<byte value="xd"/>does not support! The program will break them up and move the parts<byte value="xd"/>of those groups into the parts list for the optimisation.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nije uspelo automatsko postavljanje nadmere na kantovane stranice!<byte value="xd"/>Proverite dimenzije elementa!</source>
        <translation>The automatic oversize on the banded edges failed!<byte value="xd"/>Check the size of the part!</translation>
    </message>
    <message>
        <source>Element koji ste ispravljali je uklonjen opozivom.<byte value="xd"/>Ispravka je zavrsena, polja su ispraznjena.</source>
        <translation>The part you were correcting was removed by an undo.<byte value="xd"/>The correction has ended, the fields are cleared.</translation>
    </message>
    <message>
        <source>Greska: nija pronadjena referenca podatka u memoriji! Dodatne informacije o elementu nisu setovane!</source>
        <translation>Error: the data reference was not found in memory! The part&apos;s additional information was not set!</translation>
    </message>
    <message>
        <source>Niste ispravno izabrali materijal!</source>
        <translation>You did not choose a valid material!</translation>
    </message>
    <message>
        <source>Niste ispravno definisali spisak koriscenih materijala!</source>
        <translation>The list of used materials is not set up correctly!</translation>
    </message>
    <message>
        <source>Nema dovoljno memorije!<byte value="xd"/>Kant traka nije dodata.</source>
        <translation>Not enough memory!<byte value="xd"/>The edge band was not added.</translation>
    </message>
    <message>
        <source>racunam krojnu listu...</source>
        <translation>computing the cutting layout...</translation>
    </message>
</context>
<context>
    <name>OffcutLabels</name>
    <message>
        <source>Etikete ostataka</source>
        <translation>Offcut labels</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>ZPL za stampac etiketa (*.zpl)</source>
        <translation>ZPL for a label printer (*.zpl)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [%1]</source>
        <translation>Error saving the file [%1]</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Error writing the file %1 (%2).</translation>
    </message>
</context>
<context>
    <name>OtherMaterialPicker</name>
    <message>
        <source>SIFRA:</source>
        <translation>CODE:</translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation>LABEL:</translation>
    </message>
    <message>
        <source>JED. M.:</source>
        <translation>UNIT:</translation>
    </message>
    <message>
        <source>CENA/JM:</source>
        <translation>PRICE/U:</translation>
    </message>
    <message>
        <source>KRIT. ST.:</source>
        <translation>MIN. ST.:</translation>
    </message>
    <message>
        <source>STANJE:</source>
        <translation>STOCK:</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>QUANTITY</translation>
    </message>
</context>
<context>
    <name>Printouts</name>
    <message>
        <source>nema materijala, a nijedan nije tekuci</source>
        <translation>no material, and none is current</translation>
    </message>
    <message>
        <source>njegov materijal nema velicinu table</source>
        <translation>its material has no board size</translation>
    </message>
    <message>
        <source>obrez ne ostavlja nista od table </source>
        <translation>the trims leave nothing of the board </translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>obrez ne ostavlja nista od table</source>
        <translation>the trims leave nothing of the board</translation>
    </message>
    <message>
        <source>duzina ili sirina nije veca od 0</source>
        <translation>length or width is not above 0</translation>
    </message>
    <message>
        <source>veci od table posle obreza</source>
        <translation>larger than the board after the trims</translation>
    </message>
    <message>
        <source> (po smeru godova)</source>
        <translation> (along the grain)</translation>
    </message>
    <message>
        <source>posao je prevelik za krojnu listu: </source>
        <translation>the job is too large for a cutting layout: </translation>
    </message>
    <message>
        <source> komada, najvise </source>
        <translation> pieces, at most </translation>
    </message>
    <message>
        <source>Krojna lista nije izracunata, </source>
        <translation>The cutting layout was not computed, </translation>
    </message>
    <message>
        <source>Materijal </source>
        <translation>Material </translation>
    </message>
    <message>
        <source> nema dimenzije table</source>
        <translation> has no board size</translation>
    </message>
    <message>
        <source> posle obreza nema upotrebljive table</source>
        <translation> leaves no usable board after the trims</translation>
    </message>
    <message>
        <source> kom. nije na krojnoj listi.</source>
        <translation> pcs. not on the cutting layout.</translation>
    </message>
    <message>
        <source>RB </source>
        <translation>No. </translation>
    </message>
    <message>
        <source> kom.) nije na krojnoj listi: </source>
        <translation> pcs.) not on the cutting layout: </translation>
    </message>
    <message>
        <source>Ponuda važi </source>
        <translation>Quote valid for </translation>
    </message>
    <message>
        <source> dana</source>
        <translation> days</translation>
    </message>
    <message>
        <source> nije broj.</source>
        <translation> is not a number.</translation>
    </message>
    <message>
        <source> je beskonacna.</source>
        <translation> is infinite.</translation>
    </message>
    <message>
        <source> je negativna (</source>
        <translation> is negative (</translation>
    </message>
    <message>
        <source>Cena table materijala </source>
        <translation>Board price of material </translation>
    </message>
    <message>
        <source>Cena kant trake </source>
        <translation>Price of edge band </translation>
    </message>
    <message>
        <source>Podesavanje van dozvoljenih granica: </source>
        <translation>Setting outside its allowed range: </translation>
    </message>
    <message>
        <source> (delovi + </source>
        <translation> (parts + </translation>
    </message>
    <message>
        <source> % otpada)</source>
        <translation> % waste)</translation>
    </message>
    <message>
        <source>tabla</source>
        <translation>board</translation>
    </message>
    <message>
        <source>REZ</source>
        <translation>CUT</translation>
    </message>
    <message>
        <source>Rezanje ploca (duzina rezova)</source>
        <translation>Board cutting (cut length)</translation>
    </message>
    <message>
        <source>KANT</source>
        <translation>BAND</translation>
    </message>
    <message>
        <source>Kantovanje (kantovane ivice)</source>
        <translation>Edge banding (banded edges)</translation>
    </message>
    <message>
        <source>ostatak</source>
        <translation>offcut</translation>
    </message>
    <message>
        <source>rez </source>
        <translation>kerf </translation>
    </message>
    <message>
        <source> mm, obrez </source>
        <translation> mm, trims </translation>
    </message>
    <message>
        <source>K R O J N A   L I S T A</source>
        <translation>C U T T I N G   L A Y O U T</translation>
    </message>
    <message>
        <source>  |  tabla </source>
        <translation>  |  board </translation>
    </message>
    <message>
        <source>  |  elemenata: </source>
        <translation>  |  parts: </translation>
    </message>
    <message>
        <source>  |  iskoriscenje: </source>
        <translation>  |  yield: </translation>
    </message>
    <message>
        <source>Ostaci od </source>
        <translation>Offcuts from </translation>
    </message>
    <message>
        <source> mm: </source>
        <translation> mm: </translation>
    </message>
    <message>
        <source>nema</source>
        <translation>none</translation>
    </message>
    <message>
        <source>  |  rezova: </source>
        <translation>  |  cuts: </translation>
    </message>
    <message>
        <source>, faza: </source>
        <translation>, stages: </translation>
    </message>
    <message>
        <source> + obrezivanje</source>
        <translation> + trimming</translation>
    </message>
    <message>
        <source>  |  raspored se ne moze seci od ivice do ivice</source>
        <translation>  |  the layout cannot be cut edge to edge</translation>
    </message>
    <message>
        <source> table ovako</source>
        <translation> boards like this</translation>
    </message>
    <message>
        <source> kom)</source>
        <translation> pcs)</translation>
    </message>
    <message>
        <source>Pregled: tabli </source>
        <translation>Summary: boards </translation>
    </message>
    <message>
        <source>, materijala </source>
        <translation>, materials </translation>
    </message>
    <message>
        <source>, nije smesteno </source>
        <translation>, not placed </translation>
    </message>
    <message>
        <source>  |  prvi rezovi </source>
        <translation>  |  first cuts </translation>
    </message>
    <message>
        <source>po duzini</source>
        <translation>along</translation>
    </message>
    <message>
        <source>po sirini</source>
        <translation>across</translation>
    </message>
    <message>
        <source> table, faza rezanja </source>
        <translation> of the board, cutting stages </translation>
    </message>
    <message>
        <source>bez ogranicenja</source>
        <translation>no limit</translation>
    </message>
    <message>
        <source>Krojna lista nije izracunata: </source>
        <translation>The cutting layout was not computed: </translation>
    </message>
    <message>
        <source>Nema tabli za krojenje.</source>
        <translation>No boards to cut.</translation>
    </message>
    <message>
        <source>Tabli: </source>
        <translation>Boards: </translation>
    </message>
    <message>
        <source> (razlicitih rasporeda: </source>
        <translation> (different layouts: </translation>
    </message>
    <message>
        <source>)   Iskoriscenje: </source>
        <translation>)   Yield: </translation>
    </message>
    <message>
        <source> %   Duzina rezova: </source>
        <translation> %   Cut length: </translation>
    </message>
    <message>
        <source> m   Elemenata: </source>
        <translation> m   Parts: </translation>
    </message>
    <message>
        <source> kom, </source>
        <translation> pcs, </translation>
    </message>
    <message>
        <source>Neke table se ne mogu seci od ivice do ivice: brojevi rezova nisu prikazani.</source>
        <translation>Some boards cannot be cut edge to edge: the cut numbers are not shown.</translation>
    </message>
    <message>
        <source>Nije smesteno: </source>
        <translation>Not placed: </translation>
    </message>
    <message>
        <source>Bez materijala - nije smesteno: </source>
        <translation>No material - not placed: </translation>
    </message>
    <message>
        <source>; i jos </source>
        <translation>; and </translation>
    </message>
    <message>
        <source>RB</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>DUZINA</source>
        <translation>LENGTH</translation>
    </message>
    <message>
        <source>SIRINA</source>
        <translation>WIDTH</translation>
    </message>
    <message>
        <source>KOM</source>
        <translation>QTY</translation>
    </message>
    <message>
        <source>T</source>
        <translation>G</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>LABEL</translation>
    </message>
    <message>
        <source>Rezolucija stampaca mora biti 203 ili 300 dpi.</source>
        <translation>The printer resolution must be 203 or 300 dpi.</translation>
    </message>
    <message>
        <source>Zatamnjenje mora biti izmedju 0 i 30.</source>
        <translation>Darkness must be between 0 and 30.</translation>
    </message>
    <message>
        <source>Etiketa mora biti izmedju 20 x 15 i 500 x 500 mm.</source>
        <translation>A label must be between 20 x 15 and 500 x 500 mm.</translation>
    </message>
    <message>
        <source>Na A4 list staje najvise </source>
        <translation>An A4 sheet holds at most </translation>
    </message>
    <message>
        <source> kolona i </source>
        <translation> columns and </translation>
    </message>
    <message>
        <source> redova etiketa (najmanje 20 x 15 mm).</source>
        <translation> rows of labels (at least 20 x 15 mm).</translation>
    </message>
    <message>
        <source>Etiketa mora biti najmanje 20 x 15 mm.</source>
        <translation>A label must be at least 20 x 15 mm.</translation>
    </message>
    <message>
        <source>Margine i razmaci ne mogu biti negativni.</source>
        <translation>Margins and gaps cannot be negative.</translation>
    </message>
    <message>
        <source>Etikete ne staju na A4 list.</source>
        <translation>The labels do not fit on an A4 sheet.</translation>
    </message>
    <message>
        <source>Na etiketu </source>
        <translation>A bar code does not fit on a </translation>
    </message>
    <message>
        <source> mm ne staje bar-kod; najmanja etiketa na koju staje je </source>
        <translation> mm label; the smallest label that holds it is </translation>
    </message>
    <message>
        <source> mm.</source>
        <translation> mm.</translation>
    </message>
    <message>
        <source> mm ne staje bar-kod.</source>
        <translation> mm label.</translation>
    </message>
    <message>
        <source>KOM </source>
        <translation>QTY </translation>
    </message>
    <message>
        <source>, ukupno </source>
        <translation>, total </translation>
    </message>
    <message>
        <source>, uk. </source>
        <translation>, tot. </translation>
    </message>
    <message>
        <source>Korvadel pro input, verzija </source>
        <translation>Korvadel pro input, version </translation>
    </message>
    <message>
        <source>Korvadel Pro Input - unos podataka za optimizaciju krojenja</source>
        <translation>Korvadel Pro Input - data entry for cutting optimisation</translation>
    </message>
    <message>
        <source>S P I S A K   E L E M E N A T A</source>
        <translation>P A R T S   L I S T</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>NAZIV</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>KOLICINA</source>
        <translation>QUANTITY</translation>
    </message>
    <message>
        <source>J.M.</source>
        <translation>UNIT</translation>
    </message>
    <message>
        <source>CENA</source>
        <translation>PRICE</translation>
    </message>
    <message>
        <source>IZNOS</source>
        <translation>AMOUNT</translation>
    </message>
    <message>
        <source>P O N U D A</source>
        <translation>Q U O T E</translation>
    </message>
    <message>
        <source>Kupac: </source>
        <translation>Customer: </translation>
    </message>
    <message>
        <source>Adresa: </source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>Telefon: </source>
        <translation>Phone: </translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Osnovica (bez PDV):</source>
        <translation>Subtotal (without VAT):</translation>
    </message>
    <message>
        <source>PDV </source>
        <translation>VAT </translation>
    </message>
    <message>
        <source>UKUPNO ZA NAPLATU:</source>
        <translation>TOTAL DUE:</translation>
    </message>
    <message>
        <source>strana </source>
        <translation>page </translation>
    </message>
    <message>
        <source>P O N U D A   (nastavak)</source>
        <translation>Q U O T E   (continued)</translation>
    </message>
    <message>
        <source>Upozorenja uz obracun:</source>
        <translation>Warnings on the calculation:</translation>
    </message>
    <message>
        <source>Napomena:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>  |  OSTATAK </source>
        <translation>  |  OFFCUT </translation>
    </message>
    <message>
        <source>, stoji: </source>
        <translation>, stored at: </translation>
    </message>
    <message>
        <source>Ponuda br. </source>
        <translation>Quote no. </translation>
    </message>
    <message>
        <source>Nalog </source>
        <translation>Order </translation>
    </message>
    <message>
        <source>Posao: </source>
        <translation>Job: </translation>
    </message>
    <message>
        <source>Dimenzije su gotove mere: debljina kant trake je oduzeta od mera za krojenje.</source>
        <translation>Sizes are finished sizes: the edge band thickness is taken off the cutting sizes.</translation>
    </message>
    <message>
        <source>Dimenzije su mere za krojenje: debljina kant trake nije oduzeta.</source>
        <translation>Sizes are cutting sizes: the edge band thickness is not taken off.</translation>
    </message>
    <message>
        <source> (ostaci sa zalihe: </source>
        <translation> (offcuts from stock: </translation>
    </message>
    <message>
        <source> % cene)</source>
        <translation> % of the price)</translation>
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
        <translation>Entry</translation>
    </message>
    <message>
        <source>Ploce</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>Novac</source>
        <translation>Money</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Boje</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Izgled</source>
        <translation>Appearance</translation>
    </message>
</context>
<context>
    <name>SettingsFields</name>
    <message>
        <source>UNOS 1</source>
        <translation>ENTRY 1</translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation>ENTRY 2</translation>
    </message>
    <message>
        <source>Obrez 1</source>
        <translation>Trims 1</translation>
    </message>
    <message>
        <source>Obrez 2</source>
        <translation>Trims 2</translation>
    </message>
    <message>
        <source>Bez obreza</source>
        <translation>No trims</translation>
    </message>
    <message>
        <source>Sifra, naziv, cena</source>
        <translation>Code, name, price</translation>
    </message>
    <message>
        <source>Naziv, sifra, cena</source>
        <translation>Name, code, price</translation>
    </message>
    <message>
        <source>Broj, sifra, naziv</source>
        <translation>Number, code, name</translation>
    </message>
    <message>
        <source>Cena, sifra, naziv</source>
        <translation>Price, code, name</translation>
    </message>
    <message>
        <source>Cena, naziv, sifra</source>
        <translation>Price, name, code</translation>
    </message>
    <message>
        <source>Pomocni broj, sifra, naziv</source>
        <translation>Extra number, code, name</translation>
    </message>
    <message>
        <source>Pomocni tekst, sifra</source>
        <translation>Extra text, code</translation>
    </message>
    <message>
        <source>Cele table po krojnoj listi</source>
        <translation>Whole boards by the cutting layout</translation>
    </message>
    <message>
        <source>Povrsina delova + otpad</source>
        <translation>Parts&apos; area + waste</translation>
    </message>
    <message>
        <source>Po duzini table</source>
        <translation>Along the board&apos;s length</translation>
    </message>
    <message>
        <source>Po sirini table</source>
        <translation>Along the board&apos;s width</translation>
    </message>
    <message>
        <source>Bez ogranicenja</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>Naziv, sifra</source>
        <translation>Name, code</translation>
    </message>
    <message>
        <source>Sifra, naziv</source>
        <translation>Code, name</translation>
    </message>
    <message>
        <source>Stanje, naziv, sifra</source>
        <translation>Stock, name, code</translation>
    </message>
    <message>
        <source>Jedinica mere</source>
        <translation>Unit of measure</translation>
    </message>
    <message>
        <source>Sabiraj kolicine jednakih elemenata</source>
        <translation>Add up quantities of equal parts</translation>
    </message>
    <message>
        <source>Sortiraj po duzini posle unosa</source>
        <translation>Sort by length after entry</translation>
    </message>
    <message>
        <source>Brisi duzinu posle unosa</source>
        <translation>Clear the length after entry</translation>
    </message>
    <message>
        <source>Brisi sirinu posle unosa</source>
        <translation>Clear the width after entry</translation>
    </message>
    <message>
        <source>Brisi kolicinu posle unosa</source>
        <translation>Clear the quantity after entry</translation>
    </message>
    <message>
        <source>Brisi oznaku posle unosa</source>
        <translation>Clear the label after entry</translation>
    </message>
    <message>
        <source>Brisi kant trake posle unosa</source>
        <translation>Clear the edge bands after entry</translation>
    </message>
    <message>
        <source>Automatska nadmera kantovanih strana</source>
        <translation>Automatic oversize on banded edges</translation>
    </message>
    <message>
        <source>Iskljuci filter brojeva pri kucanju</source>
        <translation>Turn off the number filter while typing</translation>
    </message>
    <message>
        <source>Redosled unosa</source>
        <translation>Entry order</translation>
    </message>
    <message>
        <source>Pitaj za novi prozor pri ucitavanju</source>
        <translation>Ask for a new window when loading</translation>
    </message>
    <message>
        <source>Predlozi ime fajla pri snimanju</source>
        <translation>Propose a file name when saving</translation>
    </message>
    <message>
        <source>Obrez 1: duzina, prvi</source>
        <translation>Trims 1: length, first</translation>
    </message>
    <message>
        <source>Obrez 1: duzina, drugi</source>
        <translation>Trims 1: length, second</translation>
    </message>
    <message>
        <source>Obrez 1: sirina, prvi</source>
        <translation>Trims 1: width, first</translation>
    </message>
    <message>
        <source>Obrez 1: sirina, drugi</source>
        <translation>Trims 1: width, second</translation>
    </message>
    <message>
        <source>Obrez 2: duzina, prvi</source>
        <translation>Trims 2: length, first</translation>
    </message>
    <message>
        <source>Obrez 2: duzina, drugi</source>
        <translation>Trims 2: length, second</translation>
    </message>
    <message>
        <source>Obrez 2: sirina, prvi</source>
        <translation>Trims 2: width, first</translation>
    </message>
    <message>
        <source>Obrez 2: sirina, drugi</source>
        <translation>Trims 2: width, second</translation>
    </message>
    <message>
        <source>Obrez u upotrebi</source>
        <translation>Trims in use</translation>
    </message>
    <message>
        <source>Dodatak kant trake po strani [mm]</source>
        <translation>Edge band allowance per side [mm]</translation>
    </message>
    <message>
        <source>Debljina reza testere [mm]</source>
        <translation>Saw kerf [mm]</translation>
    </message>
    <message>
        <source>Prvi rezovi</source>
        <translation>First cuts</translation>
    </message>
    <message>
        <source>Broj faza rezanja</source>
        <translation>Cutting stages</translation>
    </message>
    <message>
        <source>Najmanji ostatak: duzina [mm]</source>
        <translation>Smallest offcut: length [mm]</translation>
    </message>
    <message>
        <source>Najmanji ostatak: sirina [mm]</source>
        <translation>Smallest offcut: width [mm]</translation>
    </message>
    <message>
        <source>Redosled ploca</source>
        <translation>Order of boards</translation>
    </message>
    <message>
        <source>Redosled dodatnog materijala</source>
        <translation>Order of other material</translation>
    </message>
    <message>
        <source>Broj decimala iznosa</source>
        <translation>Decimals of amounts</translation>
    </message>
    <message>
        <source>Cena reza po metru</source>
        <translation>Cutting price per metre</translation>
    </message>
    <message>
        <source>Cena kantovanja po metru</source>
        <translation>Edge banding price per metre</translation>
    </message>
    <message>
        <source>PDV [%]</source>
        <translation>VAT [%]</translation>
    </message>
    <message>
        <source>Ploce u ponudi</source>
        <translation>Boards in the quote</translation>
    </message>
    <message>
        <source>Otpad uz povrsinu delova [%]</source>
        <translation>Waste added to the parts&apos; area [%]</translation>
    </message>
    <message>
        <source>Ponuda vazi [dana]</source>
        <translation>Quote valid for [days]</translation>
    </message>
    <message>
        <source>Stampaj kantovanje</source>
        <translation>Print edge banding</translation>
    </message>
    <message>
        <source>Stampaj mere u milimetrima</source>
        <translation>Print sizes in millimetres</translation>
    </message>
    <message>
        <source>Crn tekst u tabeli</source>
        <translation>Black text in the table</translation>
    </message>
    <message>
        <source>Simbolicke oznake kant traka</source>
        <translation>Symbolic edge band marks</translation>
    </message>
    <message>
        <source>Zaglavlje, red 1</source>
        <translation>Header, line 1</translation>
    </message>
    <message>
        <source>Zaglavlje, red 2</source>
        <translation>Header, line 2</translation>
    </message>
    <message>
        <source>Zaglavlje, red 3</source>
        <translation>Header, line 3</translation>
    </message>
    <message>
        <source>Zaglavlje, red 4</source>
        <translation>Header, line 4</translation>
    </message>
    <message>
        <source>Kljuc</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Selektovani tekst</source>
        <translation>Selected text</translation>
    </message>
    <message>
        <source>Pozadina sel. teksta</source>
        <translation>Selected text background</translation>
    </message>
    <message>
        <source>Pozadina kontrola</source>
        <translation>Controls background</translation>
    </message>
    <message>
        <source>Pozadina glavnog prozora</source>
        <translation>Main window background</translation>
    </message>
    <message>
        <source>Pozadinska slika glavnog prozora</source>
        <translation>Main window wallpaper</translation>
    </message>
    <message>
        <source>Dimenzije su gotove mere</source>
        <translation>Sizes are finished sizes</translation>
    </message>
    <message>
        <source>Obrez ostatka sa zalihe, po strani [mm]</source>
        <translation>Trim of a stock offcut, per side [mm]</translation>
    </message>
    <message>
        <source>Ne koristi ostatke sa zalihe u krojnoj listi</source>
        <translation>Do not use stock offcuts in the cutting layout</translation>
    </message>
    <message>
        <source>Ostatak sa zalihe u ponudi [% cene povrsine]</source>
        <translation>Stock offcut in the quote [% of the area price]</translation>
    </message>
    <message>
        <source>Valuta u ponudi (do 3 slova)</source>
        <translation>Currency in the quote (up to 3 letters)</translation>
    </message>
</context>
<context>
    <name>StockWindow</name>
    <message>
        <source>po duzini</source>
        <translation>along</translation>
    </message>
    <message>
        <source>po sirini</source>
        <translation>across</translation>
    </message>
    <message>
        <source>bez</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Prekini</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 (%2 od %3)</source>
        <translation>%1 (%2 of %3)</translation>
    </message>
</context>
<context>
    <name>korvadel::AboutBox</name>
    <message>
        <source>Korvadel - besplatan program za unos podataka</source>
        <translation>Korvadel - free data entry program</translation>
    </message>
    <message>
        <source>Verzija </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Korvadel Pro Input je besplatan pomocni program za unos podataka. U njega se ukucavaju dimenzije elemenata koje treba iseci iz ploca, spisak se snima i odnosi u radionicu koja radi sa programom za optimizaciju krojenja, tako da tamosnji operateri ne moraju ponovo da ukucavaju podatke.</source>
        <translation>Korvadel Pro Input is a free helper program for data entry. You type in the sizes of the parts to be cut from boards; the list is saved and taken to a workshop that works with a cutting optimisation program, so that its operators do not have to type the data again.</translation>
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
        <translation>Billing item</translation>
    </message>
    <message>
        <source>OZNAKA:</source>
        <translation>LABEL:</translation>
    </message>
    <message>
        <source>SIFRA:</source>
        <translation>CODE:</translation>
    </message>
    <message>
        <source>KOLICINA:</source>
        <translation>QUANTITY:</translation>
    </message>
    <message>
        <source>JED. CENA:</source>
        <translation>UNIT PRICE:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation>The quantity of material is not valid!</translation>
    </message>
</context>
<context>
    <name>korvadel::BillingItemsPage</name>
    <message>
        <source>Obrisi selektovane</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)</source>
        <translation>Multiply the whole list by... (only items not yet recorded)</translation>
    </message>
    <message>
        <source>Nije moguca izmena stavke koja je vec evidentirana kroz optimizaciju!</source>
        <translation>An item already recorded by the optimisation cannot be changed!</translation>
    </message>
    <message>
        <source>Proizvod je prevelik i ne moze se upisati u bazu podataka!<byte value="xd"/>Kolicine nisu promenjene.</source>
        <translation>The product is too large to be written to the database!<byte value="xd"/>The quantities are unchanged.</translation>
    </message>
</context>
<context>
    <name>korvadel::CatalogueWindow</name>
    <message>
        <source>Katalozi</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>&amp;Ploce</source>
        <translation>&amp;Boards</translation>
    </message>
    <message>
        <source>&amp;Kant trake</source>
        <translation>&amp;Edge bands</translation>
    </message>
    <message>
        <source>&amp;Ostali materijal i usluge</source>
        <translation>&amp;Other material and services</translation>
    </message>
    <message>
        <source>P&amp;reporucene trake</source>
        <translation>&amp;Recommended bands</translation>
    </message>
    <message>
        <source>Dodaj</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Nov red (Insert)</source>
        <translation>New row (Insert)</translation>
    </message>
    <message>
        <source>Dupliraj</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Kopija izabranih redova (Ctrl+D)</source>
        <translation>Copy of the selected rows (Ctrl+D)</translation>
    </message>
    <message>
        <source>Obrisi</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Brisanje izabranih redova (Delete)</source>
        <translation>Delete the selected rows (Delete)</translation>
    </message>
    <message>
        <source>Cene...</source>
        <translation>Prices...</translation>
    </message>
    <message>
        <source>Promena cene izabranih redova za procenat ili na iznos (Ctrl+P)</source>
        <translation>Change the price of the selected rows by a percentage or to an amount (Ctrl+P)</translation>
    </message>
    <message>
        <source>Uvoz CSV...</source>
        <translation>Import CSV...</translation>
    </message>
    <message>
        <source>Cenovnik dobavljaca iz CSV fajla</source>
        <translation>Supplier&apos;s price list from a CSV file</translation>
    </message>
    <message>
        <source>Izvoz CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Katalog u CSV fajl</source>
        <translation>Catalogue to a CSV file</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Snimi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Snimanje kataloga (Ctrl+S)</source>
        <translation>Save the catalogues (Ctrl+S)</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Taj katalog se ne moze menjati dok se fajl ne popravi.</source>
        <translation>That catalogue cannot be changed until its file is repaired.</translation>
    </message>
    <message>
        <source>Trazi:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>sifra, naziv ili bilo koja vrednost (Ctrl+F)</source>
        <translation>code, name or any value (Ctrl+F)</translation>
    </message>
    <message>
        <source>Red %1, %2: %3</source>
        <translation>Row %1, %2: %3</translation>
    </message>
    <message>
        <source>Sifra novog reda:</source>
        <translation>Code of the new row:</translation>
    </message>
    <message>
        <source>Sifra: %1</source>
        <translation>Code: %1</translation>
    </message>
    <message>
        <source>Obrisati izabrani red iz kataloga?</source>
        <translation>Delete the selected row from the catalogue?</translation>
    </message>
    <message>
        <source>Obrisati %1 izabranih redova iz kataloga?</source>
        <translation>Delete %1 selected rows from the catalogue?</translation>
    </message>
    <message>
        <source>Unesite procenat (npr. 5% ili -3%) ili novu cenu (npr. 12,50).</source>
        <translation>Enter a percentage (e.g. 5% or -3%) or a new price (e.g. 12,50).</translation>
    </message>
    <message>
        <source>Cena: %1</source>
        <translation>Price: %1</translation>
    </message>
    <message>
        <source>Promena cene</source>
        <translation>Change of price</translation>
    </message>
    <message>
        <source>Izabranih redova: %1. Procenat (npr. 5% ili -3%) ili nova cena (npr. 12,50):</source>
        <translation>Selected rows: %1. Percentage (e.g. 5% or -3%) or new price (e.g. 12,50):</translation>
    </message>
    <message>
        <source>Uvoz cenovnika</source>
        <translation>Import a price list</translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)</source>
        <translation>CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Svi fajlovi (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Greska pri citanju fajla [%1]</source>
        <translation>Error reading file [%1]</translation>
    </message>
    <message>
        <source>Da li cenovnik zamenjuje ceo katalog?<byte value="xd"/><byte value="xd"/>Da: katalog ce biti tacno ono sto je u fajlu.<byte value="xd"/>Ne: postojece sifre dobijaju nove vrednosti, nove se dodaju.</source>
        <translation>Does the price list replace the whole catalogue?<byte value="xd"/><byte value="xd"/>Yes: the catalogue will be exactly what is in the file.<byte value="xd"/>No: existing codes get the new values, new ones are added.</translation>
    </message>
    <message>
        <source>Kolone cenovnika</source>
        <translation>Columns of the price list</translation>
    </message>
    <message>
        <source>Kolone fajla: %1<byte value="xd"/>Sta je u kojoj koloni, po redu (npr. sifra,naziv,ignore,cena):</source>
        <translation>Columns of the file: %1<byte value="xd"/>What is in which column, in order (e.g. code,label,ignore,price):</translation>
    </message>
    <message>
        <source>...<byte value="xd"/></source>
        <translation>...<byte value="xd"/></translation>
    </message>
    <message>
        <source>Cenovnik nije uvezen, nista nije promenjeno:<byte value="xd"/><byte value="xd"/></source>
        <translation>The price list was not imported, nothing was changed:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Cenovnik ne menja nista u katalogu.</source>
        <translation>The price list changes nothing in the catalogue.</translation>
    </message>
    <message>
        <source>Dodaje se: %1, menja se: %2, brise se: %3.<byte value="xd"/><byte value="xd"/></source>
        <translation>Added: %1, changed: %2, deleted: %3.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>Primeniti cenovnik?</source>
        <translation><byte value="xd"/>Apply the price list?</translation>
    </message>
    <message>
        <source>Izvoz kataloga</source>
        <translation>Export the catalogue</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [%1]</source>
        <translation>Error saving the file [%1]</translation>
    </message>
    <message>
        <source>Katalog nije snimljen:<byte value="xd"/><byte value="xd"/></source>
        <translation>The catalogue was not saved:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Drugi program je u medjuvremenu menjao katalog; njegove izmene su spojene sa vasim.<byte value="xd"/></source>
        <translation>Another program changed the catalogue meanwhile; its changes were merged with yours.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Katalozi su promenjeni. Snimiti izmene?</source>
        <translation>The catalogues were changed. Save the changes?</translation>
    </message>
</context>
<context>
    <name>korvadel::CsvImportDialog</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation>Import from CSV</translation>
    </message>
    <message>
        <source>zarez ( , )</source>
        <translation>comma ( , )</translation>
    </message>
    <message>
        <source>tacka-zarez ( ; )</source>
        <translation>semicolon ( ; )</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>Prvi red je zaglavlje</source>
        <translation>The first row is a header</translation>
    </message>
    <message>
        <source>Razdvajac:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>Kodiranje:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>Jedinica duzina:</source>
        <translation>Length unit:</translation>
    </message>
    <message>
        <source>Uvezi</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kolona</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Redova: %1, za uvoz: %2, ne moze da se ucita: %3</source>
        <translation>Rows: %1, to import: %2, cannot be read: %3</translation>
    </message>
</context>
<context>
    <name>korvadel::CustomerDataPage</name>
    <message>
        <source>Kupac:</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>Adresa:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>NAPOMENA:</source>
        <translation>NOTE:</translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayout</name>
    <message>
        <source>Krojna lista</source>
        <translation>Cutting layout</translation>
    </message>
    <message>
        <source>Minimalan broj tabli po povrsini: %1  |  po krojnoj listi: </source>
        <translation>Fewest boards by area: %1  |  by the cutting layout: </translation>
    </message>
    <message>
        <source>racuna se...</source>
        <translation>computing...</translation>
    </message>
    <message>
        <source>[%1] %2: %3, iskoriscenje %4 %</source>
        <translation>[%1] %2: %3, yield %4 %</translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation>  |  not placed: %1 - %2</translation>
    </message>
    <message>
        <source>Krojna lista jos nije izracunata.</source>
        <translation>The cutting layout has not been worked out yet.</translation>
    </message>
    <message>
        <source>Ovaj posao je vec iskrojen. Iskrojiti ga ponovo i opet uzeti table i ostatke sa zalihe?</source>
        <translation>This job is already cut. Mark it as cut again and take the boards and offcuts from stock once more?</translation>
    </message>
    <message>
        <source>Ostaci %1 vise nisu na zalihi (iskrojeni su na drugom racunaru). Krojna lista se racuna ponovo; pogledajte je pre krojenja.</source>
        <translation>Offcuts %1 are no longer in stock (they were cut on another computer). The cutting layout is being worked out again; look at it before cutting.</translation>
    </message>
    <message>
        <source>Zalihe nisu promenjene:<byte value="xd"/>%1</source>
        <translation>The stock was not changed:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Iskrojeno: table i ostaci su skinuti sa zalihe. Novih ostataka nema.</source>
        <translation>Cut done: the boards and offcuts were taken off the stock. There are no new offcuts.</translation>
    </message>
    <message>
        <source> - ostaci.pdf</source>
        <translation> - offcuts.pdf</translation>
    </message>
    <message>
        <source>Iskrojeno</source>
        <translation>Mark as cut</translation>
    </message>
    <message>
        <source>Iskrojeno. Novi ostaci na zalihi: %1.<byte value="xd"/>Sacuvati njihove etikete (PDF ili ZPL)?</source>
        <translation>Cut done. New offcuts in stock: %1.<byte value="xd"/>Save their labels (PDF or ZPL)?</translation>
    </message>
    <message>
        <source>Ponistiti krojenje ovog posla? Table i ostaci koje je uzeo vracaju se na zalihu, a ostaci koje je ostavio skidaju se sa nje.</source>
        <translation>Undo the cut of this job? The boards and offcuts it took go back into stock, and the offcuts it left are taken out.</translation>
    </message>
    <message>
        <source>Ovaj posao nije iskrojen; zalihe nisu promenjene.</source>
        <translation>This job was not cut; the stock is unchanged.</translation>
    </message>
    <message>
        <source>Krojenje je ponisteno: table i ostaci su vraceni na zalihu.</source>
        <translation>The cut was undone: the boards and offcuts are back in stock.</translation>
    </message>
    <message>
        <source>Ostaci %1 su u medjuvremenu iskrojeni za drugi posao i ne skidaju se.</source>
        <translation>The offcuts %1 were cut up for another job meanwhile and are not taken off.</translation>
    </message>
    <message>
        <source>Ponisti iskrojeno</source>
        <translation>Undo cut</translation>
    </message>
</context>
<context>
    <name>korvadel::CuttingLayoutWindow</name>
    <message>
        <source>Krojna lista - </source>
        <translation>Cutting layout - </translation>
    </message>
    <message>
        <source>Uvecaj</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Umanji</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Cela strana</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Po sirini</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>Stampaj</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Racuna se krojna lista...</source>
        <translation>Computing the cutting layout...</translation>
    </message>
    <message>
        <source>Tabli: %1</source>
        <translation>Boards: %1</translation>
    </message>
    <message>
        <source>  |  %1: %2, iskoriscenje %3 %</source>
        <translation>  |  %1: %2, yield %3 %</translation>
    </message>
    <message>
        <source>  |  nije smesteno: %1 - %2</source>
        <translation>  |  not placed: %1 - %2</translation>
    </message>
    <message>
        <source>Izvoz DXF...</source>
        <translation>Export DXF...</translation>
    </message>
    <message>
        <source>, ostataka sa zalihe %1</source>
        <translation>, stock offcuts %1</translation>
    </message>
    <message>
        <source> (na zalihi samo %1)</source>
        <translation> (only %1 in stock)</translation>
    </message>
    <message>
        <source>Izvoz DXF - folder za crteze tabli</source>
        <translation>Export DXF - folder for the board drawings</translation>
    </message>
    <message>
        <source>Izvoz DXF</source>
        <translation>Export DXF</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Error writing the file %1 (%2).</translation>
    </message>
    <message>
        <source>Izvoz DXF je prekinut. Upisano fajlova: %1 od %2 (%3).</source>
        <translation>The DXF export stopped. Files written: %1 of %2 (%3).</translation>
    </message>
    <message>
        <source>Upisano DXF fajlova: %1 (%2).</source>
        <translation>DXF files written: %1 (%2).</translation>
    </message>
</context>
<context>
    <name>korvadel::EdgeBandPicker</name>
    <message>
        <source>KANT TRAKE</source>
        <translation>EDGE BANDS</translation>
    </message>
    <message>
        <source>MAGACIN KANT TRAKA</source>
        <translation>EDGE BAND STORE</translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation>SEARCH:</translation>
    </message>
    <message>
        <source>Sifra</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Oznaka</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Deblj.</source>
        <translation>Thick.</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>PREPORUCENE TRAKE ZA MATERIJAL</source>
        <translation>RECOMMENDED BANDS FOR THE MATERIAL</translation>
    </message>
    <message>
        <source>SORTIRANJE</source>
        <translation>SORTING</translation>
    </message>
    <message>
        <source>Prema sifri</source>
        <translation>By code</translation>
    </message>
    <message>
        <source>Prema oznaci</source>
        <translation>By label</translation>
    </message>
</context>
<context>
    <name>korvadel::ElementListPage</name>
    <message>
        <source>Izbor materijala sa spiska selektovanih materijala (Selekcija se vrsi na stranici &quot;izbor materijala&quot;)</source>
        <translation>Choose a material from the list of selected materials (selected on the page &quot;material choice&quot;)</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>EDIT</translation>
    </message>
    <message>
        <source>Ukljuci/iskljuci mod za direktnu izmenu podataka u tabeli</source>
        <translation>Turn editing directly in the table on or off</translation>
    </message>
    <message>
        <source>Prati teksturu</source>
        <translation>Follows grain</translation>
    </message>
    <message>
        <source>kom</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>STAMPANJE</source>
        <translation>PRINTING</translation>
    </message>
    <message>
        <source>ETIKETE</source>
        <translation>LABELS</translation>
    </message>
    <message>
        <source>Stampanje etiketa za razlicite elemente</source>
        <translation>Print labels for the different parts</translation>
    </message>
    <message>
        <source>Stampanje 1 etikete na svakih n elemenata</source>
        <translation>Print 1 label for every n parts</translation>
    </message>
    <message>
        <source>PREGLED PRE STAMPANJA</source>
        <translation>PRINT PREVIEW</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryBandList</name>
    <message>
        <source>IZABRANE KANT TRAKE</source>
        <translation>CHOSEN EDGE BANDS</translation>
    </message>
    <message>
        <source>Spisak koriscenih vrsta kant traka u ovom poslu</source>
        <translation>List of edge band kinds used in this job</translation>
    </message>
    <message>
        <source>Pozivanje magacina kant traka</source>
        <translation>Open the edge band store</translation>
    </message>
    <message>
        <source>Zapamti kao podrazumevani spisak kant traka</source>
        <translation>Keep as the default edge band list</translation>
    </message>
    <message>
        <source>Obrisi selektovanu kant traku sa spiska</source>
        <translation>Delete the selected edge band from the list</translation>
    </message>
    <message>
        <source>Obrisi ceo spisak kant traka</source>
        <translation>Delete the whole edge band list</translation>
    </message>
    <message>
        <source>Promeni ID selektovane trake (oprez sa ovom funkcijom!)</source>
        <translation>Change the ID of the selected band (careful with this!)</translation>
    </message>
    <message>
        <source>Spisak podrazumevanih kant traka je uspesno azuriran!</source>
        <translation>The default edge band list was updated!</translation>
    </message>
    <message>
        <source>Nije uspesno azuriran spisak podrazumevanih kant traka!</source>
        <translation>The default edge band list was not updated!</translation>
    </message>
    <message>
        <source>Unesite novi ID za selektovanu kant traku</source>
        <translation>Enter a new ID for the selected edge band</translation>
    </message>
    <message>
        <source>Novi ID:</source>
        <translation>New ID:</translation>
    </message>
    <message>
        <source>I Z B O R  K T</source>
        <translation>C H O O S E  E B</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryDialog</name>
    <message>
        <source>Unos podataka</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <source>Osnovni podaci</source>
        <translation>Basic data</translation>
    </message>
    <message>
        <source>Dodatne informacije</source>
        <translation>Additional information</translation>
    </message>
    <message>
        <source>Unos podataka - </source>
        <translation>Data entry - </translation>
    </message>
</context>
<context>
    <name>korvadel::EntryElementPage</name>
    <message>
        <source>Polje za unos duzine elementa</source>
        <translation>Field for the part&apos;s length</translation>
    </message>
    <message>
        <source>Polje za unos sirine elementa</source>
        <translation>Field for the part&apos;s width</translation>
    </message>
    <message>
        <source>Gornje kantovanje duzine</source>
        <translation>Top edge band of the length</translation>
    </message>
    <message>
        <source>Donje kantovanje duzine</source>
        <translation>Bottom edge band of the length</translation>
    </message>
    <message>
        <source>Levo kantovanje sirine</source>
        <translation>Left edge band of the width</translation>
    </message>
    <message>
        <source>Desno kantovanje sirine</source>
        <translation>Right edge band of the width</translation>
    </message>
    <message>
        <source>Polje za unos broja komada</source>
        <translation>Field for the number of pieces</translation>
    </message>
    <message>
        <source>Polje za unos oznake elementa</source>
        <translation>Field for the part&apos;s label</translation>
    </message>
    <message>
        <source>TEXTURA</source>
        <translation>GRAIN</translation>
    </message>
    <message>
        <source>Da li element prati teksturu (ne sme da se rotira) ?</source>
        <translation>Does the part follow the grain (must not be rotated)?</translation>
    </message>
    <message>
        <source>KANTOVANJE</source>
        <translation>BANDING</translation>
    </message>
    <message>
        <source>DIM</source>
        <translation>DIM</translation>
    </message>
    <message>
        <source>Duzina:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Komada:</source>
        <translation>Pieces:</translation>
    </message>
    <message>
        <source>Oznaka:</source>
        <translation>Label:</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje kantovanja</source>
        <translation>Turn edge banding on or off</translation>
    </message>
    <message>
        <source>OZNAKE ELEM.</source>
        <translation>PART LABELS</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje unosa oznaka elemenata</source>
        <translation>Turn the entry of part labels on or off</translation>
    </message>
    <message>
        <source>TEKSTURA</source>
        <translation>GRAIN</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje pracenja teksture</source>
        <translation>Turn grain following on or off</translation>
    </message>
    <message>
        <source>CRTANJE SLIKE</source>
        <translation>DRAWING</translation>
    </message>
    <message>
        <source>Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi</source>
        <translation>Turn the small picture of the part being entered on or off</translation>
    </message>
    <message>
        <source>UNOS 1</source>
        <translation>ENTRY 1</translation>
    </message>
    <message>
        <source>UNOS 2</source>
        <translation>ENTRY 2</translation>
    </message>
    <message>
        <source>Izbor redosleda unosa informacija</source>
        <translation>Choose the order of entry</translation>
    </message>
    <message>
        <source>OK    </source>
        <translation>OK    </translation>
    </message>
    <message>
        <source>Mini prikaz elementa koji se unosi</source>
        <translation>Small picture of the part being entered</translation>
    </message>
</context>
<context>
    <name>korvadel::EntryInfoPage</name>
    <message>
        <source>RB</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>DODATNE INFORMACIJE</source>
        <translation>ADDITIONAL INFORMATION</translation>
    </message>
</context>
<context>
    <name>korvadel::JobQuote</name>
    <message>
        <source>PONUDA</source>
        <translation>QUOTE</translation>
    </message>
    <message>
        <source>Pregled ponude</source>
        <translation>Quote preview</translation>
    </message>
    <message>
        <source>Stampanje ponude</source>
        <translation>Print the quote</translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl...</source>
        <translation>Quote to a PDF file...</translation>
    </message>
    <message>
        <source>Ponuda nije napravljena, jer bi bila pogresna:</source>
        <translation>The quote was not made, because it would be wrong:</translation>
    </message>
    <message>
        <source>Ponuda - </source>
        <translation>Quote - </translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ponuda u PDF fajl</source>
        <translation>Quote to a PDF file</translation>
    </message>
    <message>
        <source>PDF fajl (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Greska pri snimanju fajla [</source>
        <translation>Error saving file [</translation>
    </message>
</context>
<context>
    <name>korvadel::JobStatisticsPage</name>
    <message>
        <source>RB.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>NAZIV</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>VREDNOST</source>
        <translation>VALUE</translation>
    </message>
</context>
<context>
    <name>korvadel::JobWindow</name>
    <message>
        <source>Baza podataka &quot;</source>
        <translation>Database &quot;</translation>
    </message>
    <message>
        <source>&quot; nije sacuvana. Zelite li da je zatvorite?<byte value="xd"/></source>
        <translation>&quot; is not saved. Do you want to close it?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nije uspesno ucitan spisak podrazumevanih kant traka!</source>
        <translation>The default edge band list could not be loaded!</translation>
    </message>
    <message>
        <source>Nije uspela sinhronizacija podataka o kant trakama sa spiska sa aktuelnim kant trakama u magacinu!<byte value="xd"/>Broj traka koje nisu pronadjene u magacinu: </source>
        <translation>The edge bands of the list could not be matched with the current edge bands in the store!<byte value="xd"/>Bands not found in the store: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>RADI ISPRAVNOSTI PODATAKA, BILO BI DOBRO DA OBRISETE CEO SPISAK, I PONOVO IZVRSITE IZBOR<byte value="xd"/>KANT TRAKA KOJE CETE KORISTITI U OPTIMIZACIJI.</source>
        <translation><byte value="xd"/><byte value="xd"/>TO KEEP THE DATA CORRECT, YOU SHOULD DELETE THE WHOLE LIST AND CHOOSE AGAIN<byte value="xd"/>THE EDGE BANDS YOU WILL USE IN THE OPTIMISATION.</translation>
    </message>
    <message>
        <source>Etikete</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Jedna etiketa na svakih n elemenata, n =</source>
        <translation>One label for every n parts, n =</translation>
    </message>
    <message>
        <source>Unesite ceo broj od 1 do 65535.</source>
        <translation>Enter a whole number from 1 to 65535.</translation>
    </message>
    <message>
        <source>To je %1 etiketa. Zelite li zaista da ih stampate?</source>
        <translation>That is %1 labels. Do you really want to print them?</translation>
    </message>
    <message>
        <source>Stampac %1 ima drajver: etikete u ZPL-u salju se samo na red bez drajvera (raw).</source>
        <translation>Printer %1 has a driver: ZPL labels are sent only to a queue without a driver (raw).</translation>
    </message>
    <message>
        <source>Etikete nisu poslate na %1:<byte value="xd"/>%2</source>
        <translation>The labels were not sent to %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Etikete u PDF</source>
        <translation>Labels to PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Greska pri upisu fajla %1 (%2).</source>
        <translation>Error writing the file %1 (%2).</translation>
    </message>
    <message>
        <source>Elementi</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>Izbor materijala</source>
        <translation>Material choice</translation>
    </message>
    <message>
        <source>Dodatni Materijal</source>
        <translation>Other Material</translation>
    </message>
    <message>
        <source>Podaci o kupcu</source>
        <translation>Customer data</translation>
    </message>
    <message>
        <source>Statistika baze</source>
        <translation>Job statistics</translation>
    </message>
</context>
<context>
    <name>korvadel::LabelLayoutDialog</name>
    <message>
        <source>Etikete</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>A4 list sa etiketama</source>
        <translation>A4 sheet of labels</translation>
    </message>
    <message>
        <source>Stampac za etikete (rolna)</source>
        <translation>Label printer (roll)</translation>
    </message>
    <message>
        <source>A4 list</source>
        <translation>A4 sheet</translation>
    </message>
    <message>
        <source>Kolona:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Redova:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Sirina etikete:</source>
        <translation>Label width:</translation>
    </message>
    <message>
        <source>Visina etikete:</source>
        <translation>Label height:</translation>
    </message>
    <message>
        <source>Leva margina:</source>
        <translation>Left margin:</translation>
    </message>
    <message>
        <source>Gornja margina:</source>
        <translation>Top margin:</translation>
    </message>
    <message>
        <source>Razmak izmedju kolona:</source>
        <translation>Gap between columns:</translation>
    </message>
    <message>
        <source>Razmak izmedju redova:</source>
        <translation>Gap between rows:</translation>
    </message>
    <message>
        <source>Rolna</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Sirina:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Visina:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Rezolucija:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Zatamnjenje:</source>
        <translation>Darkness:</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>korvadel::MainWindow</name>
    <message>
        <source>Uvoz iz CSV</source>
        <translation>Import from CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)</source>
        <translation>CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <source>Svi fajlovi (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Nova</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Nova baza|Kreiranje nove baze podataka</source>
        <translation>New database|Create a new database</translation>
    </message>
    <message>
        <source>Ucitaj</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Ucitavanje podataka|Ucitavanje podataka uz fajla</source>
        <translation>Load data|Load the data from a file</translation>
    </message>
    <message>
        <source>Snimi</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Snimanje podataka|Snimanje podataka u fajl</source>
        <translation>Save data|Save the data to a file</translation>
    </message>
    <message>
        <source>Dodvanje</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Dodavanje|Dodavanje podataka u aktivni prozor</source>
        <translation>Add|Add data to the active window</translation>
    </message>
    <message>
        <source>Stampanje</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Stampanje|Stampanje spiska elemenata</source>
        <translation>Print|Print the parts list</translation>
    </message>
    <message>
        <source>&amp;Datoteka</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Uvoz iz CSV...</source>
        <translation>Import from CSV...</translation>
    </message>
    <message>
        <source>Podesavanja</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Podesavanja|Podesavanja programa</source>
        <translation>Settings|Program settings</translation>
    </message>
    <message>
        <source>Zatvori prozor</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Zatvori prozor|Zatvaranje aktivnog prozora</source>
        <translation>Close window|Close the active window</translation>
    </message>
    <message>
        <source>Izlaz</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Izlaz|Zatvaranje programa</source>
        <translation>Exit|Close the program</translation>
    </message>
    <message>
        <source>&amp;Prozor</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Kaskadno</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Kaskadno|Poredjaj prozore kaskadno</source>
        <translation>Cascade|Arrange the windows in a cascade</translation>
    </message>
    <message>
        <source>Poplocaj</source>
        <translation>Tile</translation>
    </message>
    <message>
        <source>Poplocaj|Poredjaj prozore jedan pored drugog</source>
        <translation>Tile|Arrange the windows side by side</translation>
    </message>
    <message>
        <source>Sledeci</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Osvezi</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Osvezi|Osvezavanje tabela svih prozora</source>
        <translation>Refresh|Refresh the tables of all windows</translation>
    </message>
    <message>
        <source>&amp;Uredi</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Kopija za obnovu baze &quot;</source>
        <translation>The recovery copy of database &quot;</translation>
    </message>
    <message>
        <source>&quot; se ponovo cuva.</source>
        <translation>&quot; is kept again.</translation>
    </message>
    <message>
        <source>&quot; ne moze da se sacuva u </source>
        <translation>&quot; cannot be kept in </translation>
    </message>
    <message>
        <source>. Ako se program nasilno prekine, promene ce biti izgubljene.</source>
        <translation>. If the program is killed, the changes will be lost.</translation>
    </message>
    <message>
        <source>Kopija nesacuvane baze podataka &quot;</source>
        <translation>The copy of the unsaved database &quot;</translation>
    </message>
    <message>
        <source>&quot; ne moze da se procita.<byte value="xd"/>Zelite li da je obrisete?</source>
        <translation>&quot; cannot be read.<byte value="xd"/>Do you want to delete it?</translation>
    </message>
    <message>
        <source>Obnovljena baza </source>
        <translation>Recovered database </translation>
    </message>
    <message>
        <source><byte value="xd"/>Kopija od: </source>
        <translation><byte value="xd"/>Copy of: </translation>
    </message>
    <message>
        <source>, elemenata: </source>
        <translation>, parts: </translation>
    </message>
    <message>
        <source> od </source>
        <translation> of </translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je nesacuvana baza podataka </source>
        <translation>The program was not closed properly. An unsaved database was found: </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da je ponovo otvorite? (Ne: kopija se brise.)</source>
        <translation>.<byte value="xd"/>Do you want to open it again? (No: the copy is deleted.)</translation>
    </message>
    <message>
        <source>Program nije bio pravilno zatvoren. Pronadjena je OSTECENA kopija nesacuvane baze podataka </source>
        <translation>The program was not closed properly. A DAMAGED copy of an unsaved database was found: </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Zelite li da otvorite ono sto moze da se procita?</source>
        <translation>.<byte value="xd"/>Do you want to open what can be read?</translation>
    </message>
    <message>
        <source>Zelite li da obrisete ostecenu kopiju baze </source>
        <translation>Do you want to delete the damaged copy of database </translation>
    </message>
    <message>
        <source>?<byte value="xd"/>(Ne: kopija ostaje i nudi se pri sledecem pokretanju.)</source>
        <translation>?<byte value="xd"/>(No: the copy stays and is offered at the next start.)</translation>
    </message>
    <message>
        <source>Greska pri snimanju podesavanja u &quot;</source>
        <translation>Error saving the settings to &quot;</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl je simbolicka veza ka fajlu van programske fascikle i ne menja se.</source>
        <translation><byte value="xd"/>The file is a symbolic link to a file outside the program folder and is not changed.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Fajl upravo menja drugi program (korisnik %1, racunar %2, od %3).</source>
        <translation><byte value="xd"/>Another program is changing the file right now (user %1, computer %2, since %3).</translation>
    </message>
    <message>
        <source>Izbor jezika ne moze da se sacuva u programskoj fascikli.</source>
        <translation>The language choice cannot be saved in the program folder.</translation>
    </message>
    <message>
        <source>Katalozi</source>
        <translation>Catalogues</translation>
    </message>
    <message>
        <source>Katalozi|Ploce, kant trake, ostali materijal i usluge, cene</source>
        <translation>Catalogues|Boards, edge bands, other material and services, prices</translation>
    </message>
    <message>
        <source>Cene posla iz kataloga</source>
        <translation>Job prices from the catalogue</translation>
    </message>
    <message>
        <source>Cene iz kataloga|Materijali i trake aktivnog posla dobijaju cene iz kataloga</source>
        <translation>Prices from the catalogue|The materials and bands of the active job get their prices from the catalogue</translation>
    </message>
    <message>
        <source>Posao vec ima cene iz kataloga.</source>
        <translation>The job already has the catalogue&apos;s prices.</translation>
    </message>
    <message>
        <source>Nove cene iz kataloga:<byte value="xd"/><byte value="xd"/></source>
        <translation>New prices from the catalogue:<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Katalozi iz primera</source>
        <translation>Sample catalogues</translation>
    </message>
    <message>
        <source>Ploce, trake i cene su jos uvek one iz primera koji dolazi uz program. Unesite svoje pre prve ponude.</source>
        <translation>The boards, bands and prices are still the sample ones that come with the program. Enter your own before the first quote.</translation>
    </message>
    <message>
        <source>Otvori kataloge</source>
        <translation>Open the catalogues</translation>
    </message>
    <message>
        <source>Kasnije</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Ostaci i zalihe</source>
        <translation>Offcuts and stock</translation>
    </message>
    <message>
        <source>Ostaci i zalihe|Ostaci na zalihi i broj celih tabli po materijalu</source>
        <translation>Offcuts and stock|Offcuts in stock and whole boards per material</translation>
    </message>
</context>
<context>
    <name>korvadel::MaterialsPage</name>
    <message>
        <source>Selekcija materijala iz baze materijala (enter za selekciju)</source>
        <translation>Select a material from the material catalogue (Enter selects)</translation>
    </message>
    <message>
        <source>DODAJ MATERIJAL</source>
        <translation>ADD MATERIAL</translation>
    </message>
    <message>
        <source>Dodavanje materijala na spisak izabranih materijala</source>
        <translation>Adds the material to the list of chosen materials</translation>
    </message>
    <message>
        <source>PRETRAGA:</source>
        <translation>SEARCH:</translation>
    </message>
    <message>
        <source>Pretraga po sifri materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation>Search by material code (only within the selection, when filters are set)</translation>
    </message>
    <message>
        <source>Pretraga po oznaci materijala (odnosi se samo na selekciju, ukoliko su zadati filteri)</source>
        <translation>Search by material label (only within the selection, when filters are set)</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Filter za pretragu po sifri materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation>Filter by material code (type a term, then press Enter)</translation>
    </message>
    <message>
        <source>Filter za pretragu po oznaci materijala (ukucajte pojam pa pritisnite enter)</source>
        <translation>Filter by material label (type a term, then press Enter)</translation>
    </message>
    <message>
        <source>SPISAK IZABRANIH MATERIJALA</source>
        <translation>LIST OF CHOSEN MATERIALS</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>SIFRA</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>OZNAKA</source>
        <translation>LABEL</translation>
    </message>
    <message>
        <source>ELEMENTI</source>
        <translation>PARTS</translation>
    </message>
    <message>
        <source>POVRSINA</source>
        <translation>AREA</translation>
    </message>
    <message>
        <source>Spisak izabranih materijala za ovaj posao</source>
        <translation>List of materials chosen for this job</translation>
    </message>
    <message>
        <source>Obrisi materijal</source>
        <translation>Delete material</translation>
    </message>
    <message>
        <source>Brisanje selektovanog materijala sa spiska</source>
        <translation>Removes the selected material from the list</translation>
    </message>
    <message>
        <source>Obrisi ceo spisak</source>
        <translation>Delete the whole list</translation>
    </message>
    <message>
        <source>Zameni sel. mat. - izabranim materijalom</source>
        <translation>Replace sel. mat. with the chosen material</translation>
    </message>
</context>
<context>
    <name>korvadel::OtherMaterialPicker</name>
    <message>
        <source>Magacin dodatnog materijala</source>
        <translation>Other material store</translation>
    </message>
    <message>
        <source>FILTER:</source>
        <translation>FILTER:</translation>
    </message>
    <message>
        <source>Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala...</source>
        <translation>The data reference was not found in memory... This material cannot be added...</translation>
    </message>
    <message>
        <source>Niste ispravno popunili kolicinu materijala!</source>
        <translation>The quantity of material is not valid!</translation>
    </message>
</context>
<context>
    <name>korvadel::SettingsDialog</name>
    <message>
        <source>Podesavanja</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Tekstovi zaglavlja se cuvaju sifrovani kljucem.</source>
        <translation>The header texts are stored encrypted with the key.</translation>
    </message>
    <message>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>#RRGGBB ili system:N</source>
        <translation>#RRGGBB or system:N</translation>
    </message>
    <message>
        <source>Izbor...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>%1 do %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Polje &quot;</source>
        <translation>Field &quot;</translation>
    </message>
    <message>
        <source>&quot; ne moze da primi ovu vrednost.</source>
        <translation>&quot; cannot take this value.</translation>
    </message>
    <message>
        <source>Po jeziku sistema</source>
        <translation>As the system&apos;s language</translation>
    </message>
    <message>
        <source>Izvorni tekstovi (bez nasih slova)</source>
        <translation>Source texts (Serbian without its letters)</translation>
    </message>
    <message>
        <source>Jezik:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Novi jezik vazi od sledeceg pokretanja programa.</source>
        <translation>A new language applies from the next start of the program.</translation>
    </message>
</context>
<context>
    <name>korvadel::StockWindow</name>
    <message>
        <source>Oznaka</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Materijal</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Duzina</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Sirina</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Godovi</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Gde stoji</source>
        <translation>Where it stands</translation>
    </message>
    <message>
        <source>Iz posla</source>
        <translation>From job</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ostaci i zalihe</source>
        <translation>Offcuts and stock</translation>
    </message>
    <message>
        <source>&amp;Materijal:</source>
        <translation>&amp;Material:</translation>
    </message>
    <message>
        <source>&amp;Trazi:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>oznaka, posao, gde stoji ili bilo koja vrednost (Ctrl+F)</source>
        <translation>id, job, where it stands or any value (Ctrl+F)</translation>
    </message>
    <message>
        <source>Cele table na zalihi (materijal koji nije naveden: neograniceno):</source>
        <translation>Whole boards in stock (a material not listed: unlimited):</translation>
    </message>
    <message>
        <source>Broj tabli</source>
        <translation>Boards</translation>
    </message>
    <message>
        <source>Dodaj ostatak</source>
        <translation>Add offcut</translation>
    </message>
    <message>
        <source>Nov ostatak na zalihi (Insert)</source>
        <translation>New offcut in stock (Insert)</translation>
    </message>
    <message>
        <source>Ukloni</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Uklanjanje izabranih ostataka sa zalihe (Delete)</source>
        <translation>Remove the chosen offcuts from stock (Delete)</translation>
    </message>
    <message>
        <source>Cele table...</source>
        <translation>Whole boards...</translation>
    </message>
    <message>
        <source>Broj celih tabli jednog materijala (Ctrl+B)</source>
        <translation>Whole boards of one material (Ctrl+B)</translation>
    </message>
    <message>
        <source>Etikete...</source>
        <translation>Labels...</translation>
    </message>
    <message>
        <source>Etikete izabranih ostataka, PDF ili ZPL (Ctrl+E)</source>
        <translation>Labels of the chosen offcuts, PDF or ZPL (Ctrl+E)</translation>
    </message>
    <message>
        <source>Opozovi</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ponovi</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Osvezi</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Zalihe kakve su sada u fajlu (F5, Ctrl+S)</source>
        <translation>The stock as the file holds it now (F5, Ctrl+S)</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Zalihe se ne mogu procitati:<byte value="xd"/>%1</source>
        <translation>The stock cannot be read:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>(svi)</source>
        <translation>(all)</translation>
    </message>
    <message>
        <source>Zalihe nisu promenjene:<byte value="xd"/>%1</source>
        <translation>The stock was not changed:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Ostatak %1 vise nije na zalihi (iskrojen ili uklonjen na drugom racunaru).</source>
        <translation>The offcut %1 is no longer in stock (cut up or removed on another computer).</translation>
    </message>
    <message>
        <source>Ostatak %1 je u medjuvremenu promenjen na drugom racunaru.</source>
        <translation>The offcut %1 was changed on another computer meanwhile.</translation>
    </message>
    <message>
        <source>Ostatak %1 je vec na zalihi.</source>
        <translation>The offcut %1 is already in stock.</translation>
    </message>
    <message>
        <source>Broj tabli %1 je u medjuvremenu promenjen na drugom racunaru (sada: %2).</source>
        <translation>The board count of %1 was changed on another computer meanwhile (now: %2).</translation>
    </message>
    <message>
        <source>neograniceno</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Ta izmena nije upisana; prikazane su zalihe kakve su sada.</source>
        <translation>That change was not written; the stock is shown as it is now.</translation>
    </message>
    <message>
        <source>Mera ostatka je ceo broj milimetara, od 1 do %1.</source>
        <translation>An offcut&apos;s size is a whole number of millimetres, from 1 to %1.</translation>
    </message>
    <message>
        <source>Godovi: &quot;po duzini&quot; (d), &quot;po sirini&quot; (s) ili &quot;bez&quot; (b).</source>
        <translation>Grain: &quot;po duzini&quot; (d, along), &quot;po sirini&quot; (s, across) or &quot;bez&quot; (b, none).</translation>
    </message>
    <message>
        <source>Broj tabli je ceo broj (0 i vise), ili prazno za neograniceno.</source>
        <translation>A board count is a whole number (0 or more), or empty for unlimited.</translation>
    </message>
    <message>
        <source>Materijal i mera u mm (npr. IV18-BELA 1500x800):</source>
        <translation>Material and size in mm (e.g. IV18-BELA 1500x800):</translation>
    </message>
    <message>
        <source>Unesite materijal i meru, npr. IV18-BELA 1500x800.</source>
        <translation>Type the material and the size, e.g. IV18-BELA 1500x800.</translation>
    </message>
    <message>
        <source>Ukloniti ostatak %1 sa zalihe?</source>
        <translation>Remove the offcut %1 from stock?</translation>
    </message>
    <message>
        <source>Ukloniti %1 izabranih ostataka sa zalihe?</source>
        <translation>Remove %1 chosen offcuts from stock?</translation>
    </message>
    <message>
        <source>Cele table</source>
        <translation>Whole boards</translation>
    </message>
    <message>
        <source>Materijal i broj celih tabli na zalihi (bez broja: neograniceno):</source>
        <translation>Material and whole boards in stock (no number: unlimited):</translation>
    </message>
    <message>
        <source>ostaci.pdf</source>
        <translation>ostaci.pdf</translation>
    </message>
    <message>
        <source>Cele table %1 bez ogranicenja (broj se brise)?</source>
        <translation>Whole boards of %1 unlimited (the count is deleted)?</translation>
    </message>
</context>
</TS>
