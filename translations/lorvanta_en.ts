<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CancellableWork</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Order the rows by _id</source>
        <translation>Order the rows by _id</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Delete record?</translation>
    </message>
    <message>
        <source>No row is shown: the filter above the grid hides every row</source>
        <translation>No row is shown: the filter above the grid hides every row</translation>
    </message>
</context>
<context>
    <name>DBNavigator</name>
    <message>
        <source>First record</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Edit record</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Save edit</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Cancel edit</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Refresh data</translation>
    </message>
</context>
<context>
    <name>InstalledTranslation</name>
    <message>
        <source>the English texts could not be read from %1: the program&apos;s own texts are shown</source>
        <translation>the English texts could not be read from %1: the program&apos;s own texts are shown</translation>
    </message>
</context>
<context>
    <name>ItemsFilterBar</name>
    <message>
        <source>Find a sign or rendering (Ctrl+F)</source>
        <translation>Find a sign or rendering (Ctrl+F)</translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>All rows</translation>
    </message>
    <message>
        <source>Still to do</source>
        <translation>Still to do</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Still to do: rendering &quot;%&quot;, empty or NULL; done: any other rendering</source>
        <translation>Still to do: rendering &quot;%&quot;, empty or NULL; done: any other rendering</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n rows</source>
        <translation>
            <numerusform>%1 of %n row</numerusform>
            <numerusform>%1 of %n rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotesPage</name>
    <message>
        <source>Notes!!</source>
        <translation>Notes*</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>lorvanta</source>
        <translation>Lorvanta</translation>
    </message>
</context>
<context>
    <name>RenderedCount</name>
    <message numerus="yes">
        <source>%1 of %n signs rendered</source>
        <translation>
            <numerusform>%1 of %n sign rendered</numerusform>
            <numerusform>%1 of %n signs rendered</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RulesSampleView</name>
    <message>
        <source>Sample:</source>
        <translation>Sample:</translation>
    </message>
    <message>
        <source>Sample converted:</source>
        <translation>Sample converted:</translation>
    </message>
    <message>
        <source>Word by word:</source>
        <translation>Word by word:</translation>
    </message>
</context>
<context>
    <name>TfrmCoverage</name>
    <message>
        <source>Coverage report</source>
        <translation>Coverage report</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Save...</translation>
    </message>
</context>
<context>
    <name>TfrmDataBase</name>
    <message>
        <source>Moet nog</source>
        <translation>None yet</translation>
    </message>
    <message>
        <source>DataBase managen</source>
        <translation>Database maintenance</translation>
    </message>
    <message>
        <source>BackUp</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Actieve Database:</source>
        <translation>Database in use:</translation>
    </message>
    <message>
        <source>Sel Database</source>
        <translation>Choose database...</translation>
    </message>
    <message>
        <source>Selecteer de database waarmee het programma werkt</source>
        <translation>Choose the database the program works with</translation>
    </message>
    <message>
        <source>Open loc</source>
        <translation>Open its folder</translation>
    </message>
    <message>
        <source>Open de map waar zich de actieve database bevind</source>
        <translation>Open the folder that holds the database in use</translation>
    </message>
    <message>
        <source>Backup Directory:</source>
        <translation>Backup folder:</translation>
    </message>
    <message>
        <source>Sel BkUp Repo</source>
        <translation>Choose backup folder...</translation>
    </message>
    <message>
        <source>Db Backupen</source>
        <translation>Back up the database</translation>
    </message>
    <message>
        <source>Backup loc</source>
        <translation>Open backup folder</translation>
    </message>
    <message>
        <source>Laatste Backup:</source>
        <translation>Last backup:</translation>
    </message>
    <message>
        <source>Laatste Bu terugzetten</source>
        <translation>Restore the last backup...</translation>
    </message>
    <message>
        <source>Opschonen</source>
        <translation>Clean-up</translation>
    </message>
    <message>
        <source>Integriteit nalopen</source>
        <translation>Check integrity</translation>
    </message>
    <message>
        <source>Purify</source>
        <translation>Purify</translation>
    </message>
    <message>
        <source>Unicode codes</source>
        <translation>Unicode codes</translation>
    </message>
    <message>
        <source>Het backupen van de DataBase is mislukt</source>
        <translation>The database could not be backed up</translation>
    </message>
    <message>
        <source>DataBase met succes gebackuped</source>
        <translation>The database was backed up</translation>
    </message>
    <message>
        <source>De laatste backup terugzetten in plaats van de actieve database?<byte value="xd"/>
<byte value="xd"/>
Backup: %1<byte value="xd"/>
Gemaakt op: %2<byte value="xd"/>
<byte value="xd"/>
De actieve database wordt bewaard als: %3</source>
        <translation>Put the last backup in place of the database in use?<byte value="xd"/>
<byte value="xd"/>
Backup: %1<byte value="xd"/>
Made on: %2<byte value="xd"/>
<byte value="xd"/>
The database in use is kept as: %3</translation>
    </message>
    <message>
        <source>Laatste backup bestaat niet meer</source>
        <translation>The last backup no longer exists</translation>
    </message>
    <message>
        <source>DataBase niet teruggezet, kon niet hernoemen</source>
        <translation>The database was not restored: it could not be renamed</translation>
    </message>
    <message>
        <source>Backup DataBase Mislukt</source>
        <translation>Restoring the backup failed</translation>
    </message>
    <message>
        <source>Backup DataBase met succes teruggezet</source>
        <translation>The backup was restored</translation>
    </message>
    <message>
        <source>left as it is: record %1 %2 would become empty</source>
        <translation>left as it is: record %1 %2 would become empty</translation>
    </message>
    <message>
        <source>left as it is: record %1 %2 would become %3, the sign of record %4</source>
        <translation>left as it is: record %1 %2 would become %3, the sign of record %4</translation>
    </message>
    <message>
        <source>spaces replaced in records: %1</source>
        <translation>spaces replaced in records: %1</translation>
    </message>
    <message>
        <source>linefeeds replaced in records: %1</source>
        <translation>line feeds replaced in records: %1</translation>
    </message>
    <message>
        <source>carriage returns replaced in records: %1</source>
        <translation>carriage returns replaced in records: %1</translation>
    </message>
    <message>
        <source>Finished, nr of records: %1</source>
        <translation>Done, records: %1</translation>
    </message>
    <message>
        <source>Herstart het programma om de database opnieuw in te laden</source>
        <translation>Restart the program to load the database again</translation>
    </message>
    <message>
        <source>Laatste backup is geen bruikbare database; er is niets teruggezet</source>
        <translation>The last backup is not a usable database; nothing was restored</translation>
    </message>
    <message>
        <source>Gekozen bestand is geen bruikbare database; de instelling is niet gewijzigd</source>
        <translation>The chosen file is not a usable database; the setting was not changed</translation>
    </message>
    <message>
        <source>Laatste backup terugzetten</source>
        <translation>Restore the last backup</translation>
    </message>
    <message>
        <source>De database is teruggezet: wijzigingen worden pas weer opgeslagen na een herstart van het programma</source>
        <translation>The database was restored: changes are saved again only after the program has been restarted</translation>
    </message>
</context>
<context>
    <name>TfrmItems</name>
    <message>
        <source>Application messages</source>
        <translation>Program messages</translation>
    </message>
    <message>
        <source>The sign &quot;%1&quot; was not stored: %2</source>
        <translation>The sign &quot;%1&quot; was not stored: %2</translation>
    </message>
    <message>
        <source>%1 %2<byte value="xd"/>
SQLite %3<byte value="xd"/>
Data folder: %4<byte value="xd"/>
Database: %5</source>
        <translation>%1 %2<byte value="xd"/>
SQLite %3<byte value="xd"/>
Data folder: %4<byte value="xd"/>
Database: %5</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Database</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <source>&amp;LookUps</source>
        <translation>&amp;Lookup lists</translation>
    </message>
    <message>
        <source>&amp;Coverage report...</source>
        <translation>&amp;Coverage report...</translation>
    </message>
    <message>
        <source>&amp;Export table...</source>
        <translation>&amp;Export table...</translation>
    </message>
    <message>
        <source>&amp;Import table...</source>
        <translation>&amp;Import table...</translation>
    </message>
    <message>
        <source>&amp;Fill from scheme</source>
        <translation>&amp;Fill from scheme</translation>
    </message>
    <message>
        <source>SBL &amp;academic (sbl-academic)...</source>
        <translation>SBL &amp;academic (sbl-academic)...</translation>
    </message>
    <message>
        <source>SBL &amp;general-purpose (sbl-simple)...</source>
        <translation>SBL &amp;general-purpose (sbl-simple)...</translation>
    </message>
    <message>
        <source>Scheme &amp;file...</source>
        <translation>Scheme &amp;file...</translation>
    </message>
    <message>
        <source>Context &amp;rules...</source>
        <translation>Context &amp;rules...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Lan&amp;guage</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>As the &amp;system</source>
        <translation>As the &amp;system</translation>
    </message>
    <message>
        <source>&amp;Program texts</source>
        <translation>&amp;Program texts</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>The language chosen is used from the next start of the program.</source>
        <translation>The language chosen is used from the next start of the program.</translation>
    </message>
    <message>
        <source>Items:</source>
        <translation>Items:</translation>
    </message>
    <message>
        <source>Show signs (enlarge)</source>
        <translation>Show signs enlarged</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Hebrew size in grid:</source>
        <translation>Hebrew size in the grid:</translation>
    </message>
    <message>
        <source>Overzetten</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Hebrew text:</source>
        <translation>Hebrew text:</translation>
    </message>
    <message>
        <source>Omzetten</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Invoeren</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>Phonetic text:</source>
        <translation>Phonetic text:</translation>
    </message>
    <message>
        <source>Copy Clipb.</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>Phonetic</source>
        <translation>Phonetic</translation>
    </message>
    <message>
        <source>Unicode Dec</source>
        <translation>Unicode (decimal)</translation>
    </message>
    <message>
        <source>Unicode Hex</source>
        <translation>Unicode (hex)</translation>
    </message>
    <message>
        <source>Comment/Title</source>
        <translation>Comment / title</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>File path:</source>
        <translation>File path:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>invoeren</source>
        <translation>Collect</translation>
    </message>
    <message>
        <source>omzetten</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Messages:</translation>
    </message>
    <message>
        <source>Bezig met omzetten....</source>
        <translation>Converting...</translation>
    </message>
    <message>
        <source>Omzetten afgerond</source>
        <translation>Conversion done</translation>
    </message>
    <message>
        <source>collect</source>
        <translation>collect</translation>
    </message>
    <message>
        <source>Bezig met Invoeren....</source>
        <translation>Collecting...</translation>
    </message>
    <message>
        <source>Invoeren afgerond</source>
        <translation>Collect done</translation>
    </message>
    <message>
        <source>signs</source>
        <translation>signs</translation>
    </message>
    <message>
        <source>Collect stopped: %1 added, %2 already there</source>
        <translation>Collect stopped: %1 added, %2 already there</translation>
    </message>
    <message>
        <source>Hebrew text</source>
        <translation>Hebrew text</translation>
    </message>
    <message>
        <source>Table exported to %1</source>
        <translation>Table exported to %1</translation>
    </message>
    <message>
        <source>Importing %1</source>
        <translation>Importing %1</translation>
    </message>
    <message>
        <source>import of %1</source>
        <translation>import of %1</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message numerus="yes">
        <source>Undone: %1 (%n rows)</source>
        <translation>
            <numerusform>Undone: %1 (%n row)</numerusform>
            <numerusform>Undone: %1 (%n rows)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Redone: %1 (%n rows)</source>
        <translation>
            <numerusform>Redone: %1 (%n row)</numerusform>
            <numerusform>Redone: %1 (%n rows)</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>The sign %1 was replaced by %2 (Ctrl+Z takes it back)</source>
        <translation>The sign %1 was replaced by %2 (Ctrl+Z takes it back)</translation>
    </message>
    <message>
        <source>Fill from %1: %2</source>
        <translation>Fill from %1: %2</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Fill from %1: %2<byte value="xd"/>
Fill them?</source>
        <translation>Fill from %1: %2<byte value="xd"/>
Fill them?</translation>
    </message>
    <message>
        <source>could not compose %1 (%2): %3</source>
        <translation>could not compose %1 (%2): %3</translation>
    </message>
    <message>
        <source>Filling from %1</source>
        <translation>Filling from %1</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>rows</translation>
    </message>
    <message>
        <source>fill from %1</source>
        <translation>fill from %1</translation>
    </message>
    <message>
        <source>Fill stopped: %1 filled, %2 kept, %3 could not be composed</source>
        <translation>Fill stopped: %1 filled, %2 kept, %3 could not be composed</translation>
    </message>
    <message>
        <source>Fill done: %1 filled, %2 kept, %3 could not be composed</source>
        <translation>Fill done: %1 filled, %2 kept, %3 could not be composed</translation>
    </message>
    <message>
        <source>not loaded</source>
        <translation>not loaded</translation>
    </message>
    <message>
        <source>Close the viewform first</source>
        <translation>Close the window of enlarged signs first</translation>
    </message>
    <message>
        <source>Reading the table again</source>
        <translation>Reading the table again</translation>
    </message>
    <message>
        <source>Another program changed these rows since; they were left as the file holds them:</source>
        <translation>Another program changed these rows since; they were left as the database holds them:</translation>
    </message>
    <message>
        <source>Other rows hold these signs by now, so these rows were not put back:</source>
        <translation>Other rows hold these signs by now, so these rows were not put back:</translation>
    </message>
    <message>
        <source>Not available: the lookup lists cannot be edited in this version</source>
        <translation>Not available: the lookup lists cannot be edited in this version</translation>
    </message>
    <message>
        <source>An import is running. Stop it after the current line and close?<byte value="xd"/>
What it has stored so far is kept.</source>
        <translation>An import is running. Stop it after the current line and close?<byte value="xd"/>
What it has stored so far is kept.</translation>
    </message>
    <message>
        <source>A collect is running. Stop it after the current sign and close?<byte value="xd"/>
What it has stored so far is kept.</source>
        <translation>A collect is running. Stop it after the current sign and close?<byte value="xd"/>
What it has stored so far is kept.</translation>
    </message>
    <message>
        <source>A fill is running. Stop it after the current row and close?<byte value="xd"/>
What it has stored so far is kept.</source>
        <translation>A fill is running. Stop it after the current row and close?<byte value="xd"/>
What it has stored so far is kept.</translation>
    </message>
    <message numerus="yes">
        <source>Import stopped: %1 added, %2 already there, %n lines skipped</source>
        <translation>
            <numerusform>Import stopped: %1 added, %2 already there, %n line skipped</numerusform>
            <numerusform>Import stopped: %1 added, %2 already there, %n lines skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Import done: %1 added, %2 already there, %n lines skipped</source>
        <translation>
            <numerusform>Import done: %1 added, %2 already there, %n line skipped</numerusform>
            <numerusform>Import done: %1 added, %2 already there, %n lines skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows would be filled, %1 kept, %2 cannot be composed.</source>
        <translation>
            <numerusform>%n row would be filled, %1 kept, %2 cannot be composed.</numerusform>
            <numerusform>%n rows would be filled, %1 kept, %2 cannot be composed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %n context rules take the place of the table&apos;s.</source>
        <translation>
            <numerusform>Its %n context rule takes the place of the table&apos;s.</numerusform>
            <numerusform>Its %n context rules take the place of the table&apos;s.</numerusform>
        </translation>
    </message>
    <message>
        <source>; context rules stored: %1</source>
        <translation>; context rules stored: %1</translation>
    </message>
</context>
<context>
    <name>TfrmRules</name>
    <message>
        <source>Context rules</source>
        <translation>Context rules</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Move &amp;down</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>what the rule says, in plain words</source>
        <translation>what the rule says, in plain words</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>C&amp;hange</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>The table has no rules: it converts sign by sign.</source>
        <translation>The table has no rules: it converts sign by sign.</translation>
    </message>
    <message>
        <source>Rules of the table, from %1</source>
        <translation>Rules of the table, from %1</translation>
    </message>
    <message>
        <source>switching on of rule %1</source>
        <translation>switching on of rule %1</translation>
    </message>
    <message>
        <source>switching off of rule %1</source>
        <translation>switching off of rule %1</translation>
    </message>
    <message>
        <source>move of rule %1</source>
        <translation>move of rule %1</translation>
    </message>
    <message>
        <source>deletion of rule %1</source>
        <translation>deletion of rule %1</translation>
    </message>
    <message>
        <source>new rule %1</source>
        <translation>new rule %1</translation>
    </message>
    <message>
        <source>change of rule %1</source>
        <translation>change of rule %1</translation>
    </message>
    <message>
        <source>rule %1</source>
        <translation>rule %1</translation>
    </message>
    <message>
        <source>This rule cannot be read; nothing was stored:</source>
        <translation>This rule cannot be read; nothing was stored:</translation>
    </message>
    <message>
        <source>The table&apos;s rules cannot be read; they cannot be changed here:</source>
        <translation>The table&apos;s rules cannot be read; they cannot be changed here:</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>Application settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Settings:</translation>
    </message>
    <message>
        <source>Show notes</source>
        <translation>Show notes</translation>
    </message>
    <message>
        <source>Settings in inifile</source>
        <translation>Settings file</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Setting text value</source>
        <translation>Text value</translation>
    </message>
    <message>
        <source>Setting numeric val.</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Overview settings in db</source>
        <translation>Settings in the database</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Setting memo val</source>
        <translation>Memo value</translation>
    </message>
    <message>
        <source>Sel File Repo</source>
        <translation>Choose folder...</translation>
    </message>
    <message>
        <source>File repo directory:</source>
        <translation>Folder of the file repository:</translation>
    </message>
</context>
<context>
    <name>TfrmShowNotes</name>
    <message>
        <source>Show hebrew signes enlarged</source>
        <translation>Hebrew signs enlarged</translation>
    </message>
    <message>
        <source>Pas op, wijzigingen hier worden doorgevoerd in de tabel!!!</source>
        <translation>Careful: a change made here is written to the table!</translation>
    </message>
</context>
<context>
    <name>WordExplanationStrip</name>
    <message>
        <source>The word under the cursor, sign by sign</source>
        <translation>The word under the cursor, sign by sign</translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <source>String could not be written. Details: %1: %2</source>
        <translation>The settings file could not be created. Details: %1: %2</translation>
    </message>
</context>
<context>
    <name>components</name>
    <message>
        <source>Invalid type cast</source>
        <translation>Invalid type cast</translation>
    </message>
    <message>
        <source>List index (%1) out of bounds</source>
        <translation>List index (%1) out of bounds</translation>
    </message>
</context>
<context>
    <name>convert</name>
    <message>
        <source>the database file does not exist: %1</source>
        <translation>the database file does not exist: %1</translation>
    </message>
    <message>
        <source>cannot use the database %1: %2</source>
        <translation>cannot use the database %1: %2</translation>
    </message>
    <message>
        <source>it needs recovery by a program that may write it: a writer stopped in the middle of a change, and rolling that back needs write access to the file and its folder (%1)</source>
        <translation>it needs recovery by a program that may write it: a writer stopped in the middle of a change, and rolling that back needs write access to the file and its folder (%1)</translation>
    </message>
    <message>
        <source>could not compose %1 (%2): %3</source>
        <translation>could not compose %1 (%2): %3</translation>
    </message>
    <message>
        <source>filled %1, kept %2, could not compose %3</source>
        <translation>filled %1, kept %2, could not compose %3</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>cannot open</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>cannot read</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <source>%1: invalid UTF-8 at byte offset %2</source>
        <translation>%1: invalid UTF-8 at byte offset %2</translation>
    </message>
    <message>
        <source>Usage: lorvanta-convert [--db FILE] [--report] [--equivalent] [FILE...]
       lorvanta-convert [--db FILE] --collect [--equivalent] [--lock-wait SECONDS] [FILE...]
       lorvanta-convert [--db FILE] --check-table | --export-table
       lorvanta-convert [--db FILE] --import-table FILE [--replace] [--lock-wait SECONDS]
       lorvanta-convert [--db FILE] --collect --fill SCHEME [--lock-wait SECONDS] [FILE...]
       lorvanta-convert [--db FILE] --fill SCHEME [--replace] [--lock-wait SECONDS]
       lorvanta-convert [--db FILE] --rules SCHEME|FILE|off
       lorvanta-convert [--db FILE] --explain [--equivalent] [FILE...]

Reads pointed Hebrew text (UTF-8) from each FILE in turn, or from standard input
when no FILE is given, and works it through the mapping table sign by sign, as
the main window of Lorvanta does, and through the table&apos;s context rules when it
has them. Each FILE is one run. A UTF-8 byte-order mark
at the start of an input is dropped; anywhere else it is text. Input is read in
blocks, so files of any size take little memory. Points and other attached
characters before the first Hebrew letter of an input belong to no sign:
--collect and --report pass them over; convert drops them too, unless the
input holds no letter at all, and then looks them up as one sign.

  (default)        convert: writes the phonetic rendering to standard output; a
                   sign the table lacks comes out as &quot;#&quot;.
  --collect        input: adds every sign the table lacks as a new row with the
                   rendering &quot;%&quot; (keys from the same counters as the program),
                   and prints the message lines of the window&apos;s message list. Rows
                   are committed in short batches; a line is printed only once
                   its row is committed, so after any end of the run every
                   &quot;toegevoegd&quot; line names a stored row. A sign another program
                   stored meanwhile is reported &quot;bestaat al&quot;; one it deleted
                   meanwhile is added again. A change the database does not take
                   (a trigger that ignores it) is named so. Control characters
                   in a sign are shown as \t, \n, \r, \xHH, a backslash as \\.
  --report         coverage report, tab-separated, changing nothing: one line per
                   distinct sign in order of first occurrence (sign, code points,
                   count, first place FILE:LINE:COLUMN with the column counted in
                   signs, rendering, and &quot;missing&quot; or &quot;equivalent: SIGN&quot; when the
                   table lacks it), then the table&apos;s rows no sign used, then a
                   summary line with the covered share in per cent. Every line
                   has six fields, escaped as --export-table writes them.
  --explain        prints every word of the input: the word, each sign with its
                   table rendering, each context rule that fired (with its line
                   in the stored rules) and what it changed, and the result after
                   &quot;= &quot;. A rendering that is nothing shows as &quot;(nothing)&quot;, one
                   that starts with a combining mark as its code (\u0302).
  --equivalent     with convert, --explain, --collect and --report: a sign without an exact
                   row uses a row that is the same text with its marks in another
                   order (canonically equivalent); exact rows always win, and
                   --collect adds nothing for such a sign. Without it signs must
                   match exactly, as in the program.
  --check-table    lists signs that several rows hold (&quot;duplicate:&quot;, the sign,
                   its code points, the number of rows; a convert uses the first),
                   groups of rows whose signs are canonically equivalent, and rows
                   in Hebrew presentation forms whose decomposition is also a row.
                   Exit status 0 when there is nothing to list, 1 when there is,
                   2 when the table could not be checked.
  --export-table   writes the whole table as tab-separated UTF-8 with a header:
                   sign, rendering, title, notes, file path, subject key (rows
                   that share a sign by title, then key). A tab,
                   line break or backslash in a value is written \t, \n, \r, \\;
                   NULL is written \N.
  --import-table FILE
                   adds a row for every sign of FILE (as --export-table writes it)
                   that the table lacks, as --collect adds one, and reports each
                   line as --collect does. A byte-order mark and the header line
                   are passed over; an empty subject key is NULL. A malformed
                   line is reported with its number on standard error and
                   skipped; the exit status is then 1. A sign that no text makes
                   (no Hebrew letter first, a second letter, a space, a Latin
                   letter ...) and a rendering \N are imported as they stand, so
                   the table&apos;s round trip stays exact, each with a warning line on
                   standard error ending &quot;(kept)&quot;: a \N rendering stays NULL,
                   and such a sign converts to nothing until it gets a rendering.
  --fill SCHEME    gives every row whose rendering is &quot;%&quot;, empty or NULL the
                   rendering that the transliteration scheme SCHEME composes for
                   its sign: sbl-academic or sbl-simple (the SBL Handbook&apos;s
                   academic and general-purpose styles, shipped in the folder
                   Schemes beside the program), or the path of a scheme file of
                   your own (copy a shipped one and change it). Rows are written
                   in short committed batches; a row another program changed
                   meanwhile is kept. Then reports each sign the scheme cannot
                   compose (a character it does not name) and the counts filled,
                   kept and could not compose; exit status 1 when some sign could
                   not be composed.
                   With --collect: a new sign gets the scheme&apos;s rendering instead
                   of &quot;%&quot;; a sign it cannot compose keeps &quot;%&quot; and is reported.
                   The scheme&apos;s context rules (SCHEME.rules beside it) are stored
                   in the database too, in place of the table&apos;s, as --rules does;
                   the last line says so. A scheme without them leaves the
                   table&apos;s rules as they are.
  --rules SCHEME|FILE
                   stores context rules in the database, in place of the table&apos;s,
                   and fills nothing: the rules of a shipped scheme (sbl-academic,
                   sbl-simple) or a rules file of your own. Rules look at a word
                   at a time (a shewa on its first letter, a dagesh after a vowel,
                   ...); converting, the window and this program both apply them
                   after the table&apos;s renderings. A file with a line that cannot be
                   read is refused with FILE:LINE and the reason for each such
                   line, and nothing is stored.
  --rules off      removes the table&apos;s context rules: it converts sign by sign.
  --replace        with --import-table: also gives a sign that exists the file&apos;s
                   rendering when it differs, and reports it as replaced. Where
                   rows share a sign, the file&apos;s lines for it go to those rows in
                   the export&apos;s order (extra lines to the last), so exporting
                   and importing again changes nothing. With --fill: gives every
                   row the scheme&apos;s rendering.
  --lock-wait SECONDS
                   with --collect, --import-table and --fill: how long the run,
                   opening the database included, waits while another program
                   holds it (default 30).
  --db FILE        the database file to use. Without it, the database Lorvanta
                   itself uses: the setting &quot;DataBasePath&quot;, else the default path
                   in the data folder. Nothing is created and nothing is asked.
  --help           this text.

A write that fails (a full disk, a file or folder that may not be written, the
database held by another program longer than --lock-wait, a file-size limit)
ends --collect, --import-table and --fill with one line naming the reason and
exit status 1; every row printed before is stored, nothing after it is.
A database file that does not exist, is not a database or lacks the tables, an
input that cannot be read, and input that is not valid UTF-8 (the error names
the input and the byte offset) end the run with one line on standard error and
exit status 1 (2 with --check-table); what was done before stays done. Wrong
arguments, an option given twice among them, give exit status 2. Exit status 0
means every input was done.
</source>
        <translation>Usage: lorvanta-convert [--db FILE] [--report] [--equivalent] [FILE...]
       lorvanta-convert [--db FILE] --collect [--equivalent] [--lock-wait SECONDS] [FILE...]
       lorvanta-convert [--db FILE] --check-table | --export-table
       lorvanta-convert [--db FILE] --import-table FILE [--replace] [--lock-wait SECONDS]
       lorvanta-convert [--db FILE] --collect --fill SCHEME [--lock-wait SECONDS] [FILE...]
       lorvanta-convert [--db FILE] --fill SCHEME [--replace] [--lock-wait SECONDS]
       lorvanta-convert [--db FILE] --rules SCHEME|FILE|off
       lorvanta-convert [--db FILE] --explain [--equivalent] [FILE...]

Reads pointed Hebrew text (UTF-8) from each FILE in turn, or from standard input
when no FILE is given, and works it through the mapping table sign by sign, as
the main window of Lorvanta does, and through the table&apos;s context rules when it
has them. Each FILE is one run. A UTF-8 byte-order mark
at the start of an input is dropped; anywhere else it is text. Input is read in
blocks, so files of any size take little memory. Points and other attached
characters before the first Hebrew letter of an input belong to no sign:
--collect and --report pass them over; convert drops them too, unless the
input holds no letter at all, and then looks them up as one sign.

  (default)        convert: writes the phonetic rendering to standard output; a
                   sign the table lacks comes out as &quot;#&quot;.
  --collect        input: adds every sign the table lacks as a new row with the
                   rendering &quot;%&quot; (keys from the same counters as the program),
                   and prints the message lines of the window&apos;s message list. Rows
                   are committed in short batches; a line is printed only once
                   its row is committed, so after any end of the run every
                   &quot;added&quot; line names a stored row. A sign another program
                   stored meanwhile is reported &quot;already there&quot;; one it deleted
                   meanwhile is added again. A change the database does not take
                   (a trigger that ignores it) is named so. Control characters
                   in a sign are shown as \t, \n, \r, \xHH, a backslash as \\.
  --report         coverage report, tab-separated, changing nothing: one line per
                   distinct sign in order of first occurrence (sign, code points,
                   count, first place FILE:LINE:COLUMN with the column counted in
                   signs, rendering, and &quot;missing&quot; or &quot;equivalent: SIGN&quot; when the
                   table lacks it), then the table&apos;s rows no sign used, then a
                   summary line with the covered share in per cent. Every line
                   has six fields, escaped as --export-table writes them.
  --explain        prints every word of the input: the word, each sign with its
                   table rendering, each context rule that fired (with its line
                   in the stored rules) and what it changed, and the result after
                   &quot;= &quot;. A rendering that is nothing shows as &quot;(nothing)&quot;, one
                   that starts with a combining mark as its code (\u0302).
  --equivalent     with convert, --explain, --collect and --report: a sign without an exact
                   row uses a row that is the same text with its marks in another
                   order (canonically equivalent); exact rows always win, and
                   --collect adds nothing for such a sign. Without it signs must
                   match exactly, as in the program.
  --check-table    lists signs that several rows hold (&quot;duplicate:&quot;, the sign,
                   its code points, the number of rows; a convert uses the first),
                   groups of rows whose signs are canonically equivalent, and rows
                   in Hebrew presentation forms whose decomposition is also a row.
                   Exit status 0 when there is nothing to list, 1 when there is,
                   2 when the table could not be checked.
  --export-table   writes the whole table as tab-separated UTF-8 with a header:
                   sign, rendering, title, notes, file path, subject key (rows
                   that share a sign by title, then key). A tab,
                   line break or backslash in a value is written \t, \n, \r, \\;
                   NULL is written \N.
  --import-table FILE
                   adds a row for every sign of FILE (as --export-table writes it)
                   that the table lacks, as --collect adds one, and reports each
                   line as --collect does. A byte-order mark and the header line
                   are passed over; an empty subject key is NULL. A malformed
                   line is reported with its number on standard error and
                   skipped; the exit status is then 1. A sign that no text makes
                   (no Hebrew letter first, a second letter, a space, a Latin
                   letter ...) and a rendering \N are imported as they stand, so
                   the table&apos;s round trip stays exact, each with a warning line on
                   standard error ending &quot;(kept)&quot;: a \N rendering stays NULL,
                   and such a sign converts to nothing until it gets a rendering.
  --fill SCHEME    gives every row whose rendering is &quot;%&quot;, empty or NULL the
                   rendering that the transliteration scheme SCHEME composes for
                   its sign: sbl-academic or sbl-simple (the SBL Handbook&apos;s
                   academic and general-purpose styles, shipped in the folder
                   Schemes beside the program), or the path of a scheme file of
                   your own (copy a shipped one and change it). Rows are written
                   in short committed batches; a row another program changed
                   meanwhile is kept. Then reports each sign the scheme cannot
                   compose (a character it does not name) and the counts filled,
                   kept and could not compose; exit status 1 when some sign could
                   not be composed.
                   With --collect: a new sign gets the scheme&apos;s rendering instead
                   of &quot;%&quot;; a sign it cannot compose keeps &quot;%&quot; and is reported.
                   The scheme&apos;s context rules (SCHEME.rules beside it) are stored
                   in the database too, in place of the table&apos;s, as --rules does;
                   the last line says so. A scheme without them leaves the
                   table&apos;s rules as they are.
  --rules SCHEME|FILE
                   stores context rules in the database, in place of the table&apos;s,
                   and fills nothing: the rules of a shipped scheme (sbl-academic,
                   sbl-simple) or a rules file of your own. Rules look at a word
                   at a time (a shewa on its first letter, a dagesh after a vowel,
                   ...); converting, the window and this program both apply them
                   after the table&apos;s renderings. A file with a line that cannot be
                   read is refused with FILE:LINE and the reason for each such
                   line, and nothing is stored.
  --rules off      removes the table&apos;s context rules: it converts sign by sign.
  --replace        with --import-table: also gives a sign that exists the file&apos;s
                   rendering when it differs, and reports it as replaced. Where
                   rows share a sign, the file&apos;s lines for it go to those rows in
                   the export&apos;s order (extra lines to the last), so exporting
                   and importing again changes nothing. With --fill: gives every
                   row the scheme&apos;s rendering.
  --lock-wait SECONDS
                   with --collect, --import-table and --fill: how long the run,
                   opening the database included, waits while another program
                   holds it (default 30).
  --db FILE        the database file to use. Without it, the database Lorvanta
                   itself uses: the setting &quot;DataBasePath&quot;, else the default path
                   in the data folder. Nothing is created and nothing is asked.
  --help           this text.

Messages and the words of the report are in English when the locale asks for
it: LC_ALL, else LC_MESSAGES, else LANG starting with &quot;en&quot;. A script that wants
lines that stay the same wherever it runs sets LC_ALL=C: the program&apos;s own
texts then, whose lines say &quot;Deze waarde is toegevoegd&quot;, &quot;Deze waarde bestaat
al&quot; and &quot;Deze waarde is vervangen&quot; for added, already there and replaced.

A write that fails (a full disk, a file or folder that may not be written, the
database held by another program longer than --lock-wait, a file-size limit)
ends --collect, --import-table and --fill with one line naming the reason and
exit status 1; every row printed before is stored, nothing after it is.
A database file that does not exist, is not a database or lacks the tables, an
input that cannot be read, and input that is not valid UTF-8 (the error names
the input and the byte offset) end the run with one line on standard error and
exit status 1 (2 with --check-table); what was done before stays done. Wrong
arguments, an option given twice among them, give exit status 2. Exit status 0
means every input was done.
</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1 (see --help)</translation>
    </message>
    <message>
        <source>--lock-wait needs a whole number of seconds, not %1</source>
        <translation>--lock-wait needs a whole number of seconds, not %1</translation>
    </message>
    <message>
        <source>no input FILE goes with this command: %1</source>
        <translation>no input FILE goes with this command: %1</translation>
    </message>
    <message>
        <source>--equivalent goes with convert, --explain, --collect or --report</source>
        <translation>--equivalent goes with convert, --explain, --collect or --report</translation>
    </message>
    <message>
        <source>--replace goes with --import-table or --fill</source>
        <translation>--replace goes with --import-table or --fill</translation>
    </message>
    <message>
        <source>--lock-wait goes with --collect, --import-table or --fill</source>
        <translation>--lock-wait goes with --collect, --import-table or --fill</translation>
    </message>
    <message>
        <source>%1 is given more than once</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 and %2 do not go together</translation>
    </message>
    <message>
        <source>--import-table needs a file name</source>
        <translation>--import-table needs a file name</translation>
    </message>
    <message>
        <source>--fill needs a scheme</source>
        <translation>--fill needs a scheme</translation>
    </message>
    <message>
        <source>--rules needs a scheme, a file or off</source>
        <translation>--rules needs a scheme, a file or off</translation>
    </message>
    <message>
        <source>--lock-wait needs a number of seconds</source>
        <translation>--lock-wait needs a number of seconds</translation>
    </message>
    <message>
        <source>--db needs a file name</source>
        <translation>--db needs a file name</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>--fill goes alone or with --collect</source>
        <translation>--fill goes alone or with --collect</translation>
    </message>
    <message>
        <source>--collect --fill does not go with --equivalent</source>
        <translation>--collect --fill does not go with --equivalent</translation>
    </message>
    <message>
        <source>--rules goes alone</source>
        <translation>--rules goes alone</translation>
    </message>
    <message>
        <source>1 rule</source>
        <translation>1 rule</translation>
    </message>
    <message>
        <source>%1 rules</source>
        <translation>%1 rules</translation>
    </message>
    <message>
        <source>, %1 switched off</source>
        <translation>, %1 switched off</translation>
    </message>
    <message>
        <source>context rules stored: %1 (%2)</source>
        <translation>context rules stored: %1 (%2)</translation>
    </message>
    <message>
        <source>context rules removed: the table converts sign by sign</source>
        <translation>context rules removed: the table converts sign by sign</translation>
    </message>
    <message>
        <source>the table has no context rules</source>
        <translation>the table has no context rules</translation>
    </message>
    <message>
        <source>cannot make a temporary file for the text waiting for the next letter: %1</source>
        <translation>cannot make a temporary file for the text waiting for the next letter: %1</translation>
    </message>
    <message>
        <source>cannot set aside the text waiting for the next letter: %1</source>
        <translation>cannot set aside the text waiting for the next letter: %1</translation>
    </message>
    <message>
        <source>cannot read back the text waiting for the next letter: %1</source>
        <translation>cannot read back the text waiting for the next letter: %1</translation>
    </message>
    <message>
        <source>Bezig met Invoeren....</source>
        <translation>Collecting...</translation>
    </message>
    <message>
        <source>Invoeren afgerond</source>
        <translation>Collect done</translation>
    </message>
    <message>
        <source>cannot write the output</source>
        <translation>cannot write the output</translation>
    </message>
</context>
<context>
    <name>data</name>
    <message>
        <source>it holds no table Items</source>
        <translation>it holds no table Items</translation>
    </message>
    <message>
        <source>; the database is kept as %1 (%2)</source>
        <translation>; the database is kept as %1 (%2)</translation>
    </message>
    <message>
        <source>No backup folder is set: choose one first</source>
        <translation>No backup folder is set: choose one first</translation>
    </message>
    <message>
        <source>The backup folder is not a full path: </source>
        <translation>The backup folder is not a full path: </translation>
    </message>
    <message>
        <source>Failde to update the table</source>
        <translation>The table could not be updated</translation>
    </message>
    <message>
        <source>Something went wrong executing a sql command</source>
        <translation>An SQL command failed</translation>
    </message>
    <message>
        <source>The key counter &quot;%1&quot; has reached its highest value (%2); no row was added.</source>
        <translation>The key counter &quot;%1&quot; has reached its highest value (%2); no row was added.</translation>
    </message>
    <message>
        <source>the context rules could not be written to the database</source>
        <translation>the context rules could not be written to the database</translation>
    </message>
</context>
<context>
    <name>dataset</name>
    <message>
        <source>&quot;%1&quot; is not a valid integer value for field %2</source>
        <translation>&quot;%1&quot; is not a valid integer value for field %2</translation>
    </message>
    <message>
        <source>%1 is too large for the 32-bit integer field %2</source>
        <translation>%1 is too large for the 32-bit integer field %2</translation>
    </message>
    <message>
        <source>%1: Operation cannot be performed on an inactive dataset</source>
        <translation>%1: Operation cannot be performed on an inactive dataset</translation>
    </message>
    <message>
        <source>%1: Cannot modify a read-only dataset</source>
        <translation>%1: Cannot modify a read-only dataset</translation>
    </message>
    <message>
        <source>%1: Database not assigned</source>
        <translation>%1: Database not assigned</translation>
    </message>
    <message>
        <source>%1: Field not found : &quot;%2&quot;</source>
        <translation>%1: no field &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: Dataset not in edit or insert mode</source>
        <translation>%1: Dataset not in edit or insert mode</translation>
    </message>
    <message>
        <source>%1: Dataset not in insert mode</source>
        <translation>%1: Dataset not in insert mode</translation>
    </message>
    <message>
        <source>%1: Cannot perform this operation on an empty dataset</source>
        <translation>%1: Cannot perform this operation on an empty dataset</translation>
    </message>
    <message>
        <source>Row %1 of %2</source>
        <translation>Row %1 of %2</translation>
    </message>
    <message>
        <source>%1 now holds %2</source>
        <translation>%1 now holds %2</translation>
    </message>
    <message>
        <source>The row to update was not found in the table</source>
        <translation>The row to update was not found in the table</translation>
    </message>
    <message>
        <source> was changed by another program after it was read: this change was not saved; the row now shows what the file holds.</source>
        <translation> was changed by another program after it was read: this change was not saved; the row now shows what the database holds.</translation>
    </message>
    <message>
        <source> was changed by another program after it was read: </source>
        <translation> was changed by another program after it was read: </translation>
    </message>
    <message>
        <source>. This change was not saved; it is kept in the row: post it again to write it over that program&apos;s, or cancel it (Escape) to keep that program&apos;s.</source>
        <translation>. This change was not saved; it is kept in the row: post it again to write it over that program&apos;s, or cancel it (Escape) to keep that program&apos;s.</translation>
    </message>
    <message>
        <source> was deleted by another program after it was read: this change was not saved.</source>
        <translation> was deleted by another program after it was read: this change was not saved.</translation>
    </message>
    <message>
        <source> was changed by another program after it was read: it was not deleted; the row now shows what the file holds.</source>
        <translation> was changed by another program after it was read: it was not deleted; the row now shows what the database holds.</translation>
    </message>
    <message>
        <source> was deleted by another program after it was read: there was nothing left to delete.</source>
        <translation> was deleted by another program after it was read: there was nothing left to delete.</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>ICU normaliser: %1</source>
        <translation>ICU normaliser: %1</translation>
    </message>
    <message>
        <source>Windows normaliser: %1</source>
        <translation>Windows normaliser: %1</translation>
    </message>
</context>
<context>
    <name>mapping</name>
    <message>
        <source>missing</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>equivalent: %1</source>
        <translation>equivalent: %1</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>unused</translation>
    </message>
    <message>
        <source>total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>%1 distinct</source>
        <translation>%1 distinct</translation>
    </message>
    <message>
        <source>%1 of signs covered</source>
        <translation>%1 of signs covered</translation>
    </message>
    <message>
        <source>%1 of distinct signs covered</source>
        <translation>%1 of distinct signs covered</translation>
    </message>
    <message>
        <source>unused sign</source>
        <translation>unused sign</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>sign</translation>
    </message>
    <message>
        <source>code points</source>
        <translation>code points</translation>
    </message>
    <message>
        <source>count</source>
        <translation>count</translation>
    </message>
    <message>
        <source>first</source>
        <translation>first</translation>
    </message>
    <message>
        <source>rendering</source>
        <translation>rendering</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>a backslash ends the field</source>
        <translation>a backslash ends the field</translation>
    </message>
    <message>
        <source>unknown escape \%1</source>
        <translation>unknown escape \%1</translation>
    </message>
    <message>
        <source> (another program held it longer than %1 s)</source>
        <translation> (another program held it longer than %1 s)</translation>
    </message>
    <message>
        <source>cannot write the database %1: %2</source>
        <translation>cannot write the database %1: %2</translation>
    </message>
    <message>
        <source> : Deze waarde bestaat al</source>
        <translation> : already there</translation>
    </message>
    <message>
        <source> : Deze waarde is toegevoegd</source>
        <translation> : added</translation>
    </message>
    <message>
        <source> : Deze waarde is vervangen</source>
        <translation> : replaced</translation>
    </message>
    <message>
        <source> : this change was taken back</source>
        <translation> : this change was taken back</translation>
    </message>
    <message>
        <source> : another program changed this row since; it was left as the file holds it</source>
        <translation> : another program changed this row since; it was left as the database holds it</translation>
    </message>
    <message>
        <source> : another row holds this sign by now; this row was not put back</source>
        <translation> : another row holds this sign by now; this row was not put back</translation>
    </message>
    <message>
        <source> : the database did not take this change; it was left as the file holds it</source>
        <translation> : the database did not take this change; it was left as the database holds it</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nothing)</translation>
    </message>
    <message>
        <source>no change</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>  rule at line %1: %2</source>
        <translation>  rule at line %1: %2</translation>
    </message>
    <message>
        <source>a rule starts with &quot;when&quot;</source>
        <translation>a rule starts with &quot;when&quot;</translation>
    </message>
    <message>
        <source>no &quot;then&quot; after the conditions</source>
        <translation>no &quot;then&quot; after the conditions</translation>
    </message>
    <message>
        <source>a condition is missing before &quot;and&quot; or &quot;then&quot;</source>
        <translation>a condition is missing before &quot;and&quot; or &quot;then&quot;</translation>
    </message>
    <message>
        <source>an action is missing after &quot;then&quot; or &quot;and&quot;</source>
        <translation>an action is missing after &quot;then&quot; or &quot;and&quot;</translation>
    </message>
    <message>
        <source>unknown condition: &quot;%1&quot;</source>
        <translation>unknown condition: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unknown action: &quot;%1&quot;</source>
        <translation>unknown action: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs its text in double quotes</source>
        <translation>&quot;%1&quot; needs its text in double quotes</translation>
    </message>
    <message>
        <source>no text in quotes belongs here: %1</source>
        <translation>no text in quotes belongs here: %1</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>a backslash starts \uXXXX, \\ or \&quot; only: %1</source>
        <translation>a backslash starts \uXXXX, \\ or \&quot; only: %1</translation>
    </message>
    <message>
        <source>not Hebrew letters: &quot;%1&quot;</source>
        <translation>not Hebrew letters: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>not a Hebrew point or accent (U+0591 to U+05C7): %1</source>
        <translation>not a Hebrew point or accent (U+0591 to U+05C7): %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes no &quot;previous&quot; or &quot;next&quot;</source>
        <translation>&quot;%1&quot; takes no &quot;previous&quot; or &quot;next&quot;</translation>
    </message>
    <message>
        <source>cannot read the rules: %1</source>
        <translation>cannot read the rules: %1</translation>
    </message>
    <message>
        <source>context rules of the table (%1)</source>
        <translation>context rules of the table (%1)</translation>
    </message>
    <message>
        <source>%1: a backslash starts \uXXXX or \\ only</source>
        <translation>%1: a backslash starts \uXXXX or \\ only</translation>
    </message>
    <message>
        <source>%1: not UTF-8 at byte %2</source>
        <translation>%1: not UTF-8 at byte %2</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>%1: the first field is not one of letter, modifier, vowel, sign, silent, punctuation, accent, accented</source>
        <translation>%1: the first field is not one of letter, modifier, vowel, sign, silent, punctuation, accent, accented</translation>
    </message>
    <message>
        <source>%1: no characters after the kind</source>
        <translation>%1: no characters after the kind</translation>
    </message>
    <message>
        <source>cannot read the scheme %1: %2</source>
        <translation>cannot read the scheme %1: %2</translation>
    </message>
    <message>
        <source>%1: no characters</source>
        <translation>%1: no characters</translation>
    </message>
    <message>
        <source>%1: a letter or sign line starts with a Hebrew letter</source>
        <translation>%1: a letter or sign line must start with a Hebrew letter</translation>
    </message>
    <message>
        <source>%1: a mark line names one mark, not a letter</source>
        <translation>%1: a mark line names one mark, not a letter</translation>
    </message>
    <message>
        <source>%1: %2 is named twice</source>
        <translation>%1: %2 is named twice</translation>
    </message>
    <message>
        <source>%1: a mark line names exactly one character</source>
        <translation>%1: a mark line names exactly one character</translation>
    </message>
    <message>
        <source>%1: %2 is not named as a modifier or vowel</source>
        <translation>%1: %2 is not named as a modifier or vowel</translation>
    </message>
    <message>
        <source>%1: %2 is not named as a modifier</source>
        <translation>%1: %2 is not named as a modifier</translation>
    </message>
    <message>
        <source>no Hebrew letter</source>
        <translation>no Hebrew letter</translation>
    </message>
    <message>
        <source>not in the scheme: %1</source>
        <translation>not in the scheme: %1</translation>
    </message>
    <message>
        <source>no letter line for %1</source>
        <translation>no letter line for %1</translation>
    </message>
    <message>
        <source>presentation form:</source>
        <translation>presentation form:</translation>
    </message>
    <message>
        <source>equivalent:</source>
        <translation>equivalent:</translation>
    </message>
    <message>
        <source>duplicate:</source>
        <translation>duplicate:</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>SQLite integrity check: ok</source>
        <translation>SQLite integrity check: ok</translation>
    </message>
    <message>
        <source>Table check: %1 rows, %2 signs held by several rows, %3 groups of signs that differ only in mark order</source>
        <translation>Table check: rows: %1, signs held by several rows: %2, groups of signs that differ only in mark order: %3</translation>
    </message>
    <message>
        <source>expected 6 tab-separated fields, found %1</source>
        <translation>expected 6 tab-separated fields, found %1</translation>
    </message>
    <message>
        <source>invalid UTF-8 at byte %1</source>
        <translation>invalid UTF-8 at byte %1</translation>
    </message>
    <message>
        <source>the sign is empty</source>
        <translation>the sign is empty</translation>
    </message>
    <message>
        <source>the subject key is not a 32-bit whole number</source>
        <translation>the subject key is not a 32-bit whole number</translation>
    </message>
    <message>
        <source>the sign does not start with a Hebrew letter: only a text without any Hebrew letter makes such a sign</source>
        <translation>the sign does not start with a Hebrew letter: only a text without any Hebrew letter makes such a sign</translation>
    </message>
    <message>
        <source>the sign holds a second Hebrew letter, which starts a sign of its own: no text makes it</source>
        <translation>the sign holds a second Hebrew letter, which starts a sign of its own: no text makes it</translation>
    </message>
    <message>
        <source>the sign holds &quot;%1&quot; (%2), which ends a sign in a text: no text makes it</source>
        <translation>the sign holds &quot;%1&quot; (%2), which ends a sign in a text: no text makes it</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>kept</translation>
    </message>
    <message>
        <source>the rendering is \N (NULL): the sign converts to nothing until it gets one</source>
        <translation>the rendering is \N (NULL): the sign converts to nothing until it gets one</translation>
    </message>
    <message>
        <source>line %1: %2 (%3)</source>
        <translation>line %1: %2 (%3)</translation>
    </message>
    <message>
        <source>new row %1</source>
        <translation>new row %1</translation>
    </message>
    <message>
        <source>deletion of row %1</source>
        <translation>deletion of row %1</translation>
    </message>
    <message>
        <source>change of row %1</source>
        <translation>change of row %1</translation>
    </message>
    <message>
        <source>change of the context rules</source>
        <translation>change of the context rules</translation>
    </message>
    <message>
        <source>context rules: another program changed them since; they were left as the file holds them</source>
        <translation>context rules: another program changed them since; they were left as the database holds them</translation>
    </message>
    <message>
        <source>cannot read the database %1: %2</source>
        <translation>cannot read the database %1: %2</translation>
    </message>
    <message>
        <source> : another row holds the new sign by now; this row was left as the database holds it</source>
        <translation> : another row holds the new sign by now; this row was left as the database holds it</translation>
    </message>
    <message numerus="yes">
        <source>%n signs</source>
        <translation>
            <numerusform>%n sign</numerusform>
            <numerusform>%n signs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>SQLite integrity check: %n problems</source>
        <translation>
            <numerusform>SQLite integrity check: %n problem</numerusform>
            <numerusform>SQLite integrity check: %n problems</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>unknown reason</source>
        <translation>unknown reason</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>a file of that name is in the way</source>
        <translation>a file of that name is in the way</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>&quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists</source>
        <translation>&quot;%1&quot; already exists</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is a folder</source>
        <translation>Cannot open file &quot;%1&quot;. It is a folder</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Cannot read file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>sqlite</name>
    <message>
        <source>Can not open database &quot;%1&quot;. %2</source>
        <translation>Cannot open the database &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Can not load SQLite client library &quot;%1&quot;. The function %2 is missing.</source>
        <translation>Cannot load the SQLite library &quot;%1&quot;: the function %2 is missing.</translation>
    </message>
    <message>
        <source>Can not load SQLite client library &quot;%1&quot;. %2</source>
        <translation>Cannot load the SQLite library &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>startup</name>
    <message>
        <source>The settings file could not be written:</source>
        <translation>The settings file could not be written:</translation>
    </message>
    <message>
        <source>Failed to create %1 directory !<byte value="xd"/>
Please check permissions</source>
        <translation>The %1 folder could not be created.<byte value="xd"/>
Please check the permissions.</translation>
    </message>
    <message>
        <source>Created new %1 directory</source>
        <translation>Created the %1 folder</translation>
    </message>
    <message>
        <source>Appdata</source>
        <translation>data</translation>
    </message>
    <message>
        <source>Inifile</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>The settings file could not be read</source>
        <translation>The settings file could not be read</translation>
    </message>
    <message>
        <source>DataBase</source>
        <translation>database</translation>
    </message>
    <message>
        <source>Repo Dir</source>
        <translation>file repository</translation>
    </message>
    <message>
        <source>The directory to the file-Repo, that is set in the program, does not exist<byte value="xd"/>The repo directory is currently set to:<byte value="xd"/>%1<byte value="xd"/>Please reset the repo file directory in the settings form (inifile settings)</source>
        <translation>The folder of the file repository set in the program does not exist.<byte value="xd"/>It is set to:<byte value="xd"/>%1<byte value="xd"/>Please choose it again in the settings window (tab &quot;Settings file&quot;).</translation>
    </message>
    <message>
        <source>There does not seem to be a database file,<byte value="xd"/>
 do you want to copy a empty database?<byte value="xd"/>
 Be sure not to overwrite an existing database<byte value="xd"/>
When Choosing No please use SETTINS=&gt;DATABASE<byte value="xd"/>
 to choose a valid database file</source>
        <translation>There is no database file yet.<byte value="xd"/>
Do you want to copy an empty database?<byte value="xd"/>
Be sure not to overwrite an existing database.<byte value="xd"/>
If you choose No, use Settings =&gt; Database<byte value="xd"/>
to choose a valid database file.</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Copying of the databasefile was succesfull</source>
        <translation>The database file was copied</translation>
    </message>
    <message>
        <source>Copying of the databasefile was unsuccesfull</source>
        <translation>The database file could not be copied</translation>
    </message>
    <message>
        <source>Lorvanta Mainform Vrs: %1 - %2</source>
        <translation>Lorvanta %1</translation>
    </message>
    <message>
        <source>Go to the database form in settings to set the right database path</source>
        <translation>Open Settings =&gt; Database to choose the database file</translation>
    </message>
    <message>
        <source>Something went Wrong opening the database</source>
        <translation>The database could not be opened</translation>
    </message>
    <message>
        <source>Warning: Application is not connected to a database</source>
        <translation>Warning: the program is not connected to a database</translation>
    </message>
</context>
<context>
    <name>toolkit</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
</TS>
