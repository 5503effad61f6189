<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FullEffectSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt;"&gt;Strength of all effects combined for corresponding axis. In percents to what device can produce depending on other settings.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt;"&gt;Stärke aller Effekte zusammen auf der jeweiligen Achse, in Prozent dessen, was das Gerät abhängig von den übrigen Einstellungen leisten kann.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Axis 0</source>
        <translation>Achse 0</translation>
    </message>
    <message>
        <source>Motion range (degrees)</source>
        <translation>Bewegungsbereich (Grad)</translation>
    </message>
    <message>
        <source>Total effect strength (%)</source>
        <translation>Gesamtstärke der Effekte (%)</translation>
    </message>
    <message>
        <source>Soft stop strength (%)</source>
        <translation>Stärke des weichen Anschlags (%)</translation>
    </message>
    <message>
        <source>Soft stop range (degrees)</source>
        <translation>Bereich des weichen Anschlags (Grad)</translation>
    </message>
    <message>
        <source>Static dampening (%)</source>
        <translation>Statische Dämpfung (%)</translation>
    </message>
    <message>
        <source>Dynamic dampening (%)</source>
        <translation>Dynamische Dämpfung (%)</translation>
    </message>
    <message>
        <source>Soft stop dampening (%)</source>
        <translation>Dämpfung des weichen Anschlags (%)</translation>
    </message>
    <message>
        <source>Max force available (kg)</source>
        <translation>Verfügbare Höchstkraft (kg)</translation>
    </message>
    <message>
        <source>Axis 1</source>
        <translation>Achse 1</translation>
    </message>
    <message>
        <source>DirectX FFB</source>
        <translation>DirectX-FFB</translation>
    </message>
    <message>
        <source>Invert constant force</source>
        <translation>Konstante Kraft umkehren</translation>
    </message>
    <message>
        <source>Direct X spring forces strength (%)</source>
        <translation>Stärke der DirectX-Federkräfte (%)</translation>
    </message>
    <message>
        <source>Direct X constant forces strength (%)</source>
        <translation>Stärke der konstanten DirectX-Kräfte (%)</translation>
    </message>
    <message>
        <source>Direct X periodic forces strength (%)</source>
        <translation>Stärke der periodischen DirectX-Kräfte (%)</translation>
    </message>
    <message>
        <source>The profile "%1" could not be saved: %2</source>
        <translation>Das Profil „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The profile "%1" could not be read: %2</source>
        <translation>Das Profil „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The profile "%1" is not a device effect profile: a profile holds exactly %2 bytes.</source>
        <translation>Das Profil „%1“ ist kein Geräte-Effektprofil: Ein Profil umfasst genau %2 Bytes.</translation>
    </message>
    <message>
        <source>The profile "%1" could not be saved: "%2" holds something under this name that is not a profile file.</source>
        <translation>Das Profil „%1“ konnte nicht gespeichert werden: „%2“ enthält unter diesem Namen etwas, das keine Profildatei ist.</translation>
    </message>
    <message>
        <source>The profile "%1" is not a device effect profile: it is not a plain file.</source>
        <translation>Das Profil „%1“ ist kein Geräte-Effektprofil: Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The folder "%1" cannot be used.</source>
        <translation>Der Ordner „%1“ kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Type a name for the profile.</source>
        <translation>Geben Sie einen Namen für das Profil ein.</translation>
    </message>
    <message>
        <source>A profile name cannot begin or end with a space.</source>
        <translation>Ein Profilname darf nicht mit einem Leerzeichen beginnen oder enden.</translation>
    </message>
    <message>
        <source>A profile name cannot start with a dot.</source>
        <translation>Ein Profilname darf nicht mit einem Punkt beginnen.</translation>
    </message>
    <message>
        <source>A profile name cannot contain "/" or "\".</source>
        <translation>Ein Profilname darf weder „/“ noch „\“ enthalten.</translation>
    </message>
    <message>
        <source>A profile name cannot contain control characters.</source>
        <translation>Ein Profilname darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Device effect profiles</source>
        <translation>Geräte-Effektprofile</translation>
    </message>
    <message>
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
</context>
<context>
    <name>FullHardwareSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Debug forces</source>
        <translation>Kräfte zur Fehlersuche</translation>
    </message>
    <message>
        <source>Enable forces (Require reboot)</source>
        <translation>Kräfte einschalten (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>Current sense gain (Require reboot)</source>
        <translation>Verstärkung der Strommessung (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>80V/V</source>
        <translation>80 V/V</translation>
    </message>
    <message>
        <source>40V/V</source>
        <translation>40 V/V</translation>
    </message>
    <message>
        <source>20V/V</source>
        <translation>20 V/V</translation>
    </message>
    <message>
        <source>10V/V</source>
        <translation>10 V/V</translation>
    </message>
    <message>
        <source>Calibration (Require reboot)</source>
        <translation>Kalibrierung (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>Axis 0</source>
        <translation>Achse 0</translation>
    </message>
    <message>
        <source>Invert joystick output</source>
        <translation>Joystick-Ausgabe umkehren</translation>
    </message>
    <message>
        <source>Invert force output</source>
        <translation>Kraftausgabe umkehren</translation>
    </message>
    <message>
        <source>Encoder CPR</source>
        <translation>Encoder-CPR</translation>
    </message>
    <message>
        <source>Pole pairs</source>
        <translation>Polpaare</translation>
    </message>
    <message>
        <source>P gain</source>
        <translation>P-Verstärkung</translation>
    </message>
    <message>
        <source>I gain</source>
        <translation>I-Verstärkung</translation>
    </message>
    <message>
        <source>Axis 1</source>
        <translation>Achse 1</translation>
    </message>
    <message>
        <source>Power limit (%)</source>
        <translation>Leistungsgrenze (%)</translation>
    </message>
    <message>
        <source>Calibration magnitude (%)</source>
        <translation>Kalibrierstärke (%)</translation>
    </message>
    <message>
        <source>Calibration speed (%)</source>
        <translation>Kalibriergeschwindigkeit (%)</translation>
    </message>
    <message>
        <source>Calibration stop current (%)</source>
        <translation>Abschaltstrom der Kalibrierung (%)</translation>
    </message>
    <message>
        <source>Braking resistor limit (%)</source>
        <translation>Grenze des Bremswiderstands (%)</translation>
    </message>
    <message>
        <source>Speed sample buffer size</source>
        <translation>Puffergröße der Geschwindigkeitsproben</translation>
    </message>
    <message>
        <source>Position smoothing (%)</source>
        <translation>Positionsglättung (%)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No compatible devices connected</source>
        <translation>Keine kompatiblen Geräte angeschlossen</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Read current effects settings from controller</source>
        <translation>Aktuelle Effekteinstellungen vom Controller lesen</translation>
    </message>
    <message>
        <source>Apply current effects settings to controller</source>
        <translation>Aktuelle Effekteinstellungen auf den Controller anwenden</translation>
    </message>
    <message>
        <source>Save effects settings to controller's permament memory</source>
        <translation>Effekteinstellungen im Festspeicher des Controllers sichern</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Read current hardware settings from controller</source>
        <translation>Aktuelle Hardwareeinstellungen vom Controller lesen</translation>
    </message>
    <message>
        <source>Apply current hardware settings to controller</source>
        <translation>Aktuelle Hardwareeinstellungen auf den Controller anwenden</translation>
    </message>
    <message>
        <source>Save hardware settings to controller's permament memory</source>
        <translation>Hardwareeinstellungen im Festspeicher des Controllers sichern</translation>
    </message>
    <message>
        <source>GPIO</source>
        <translation>GPIO</translation>
    </message>
    <message>
        <source>GPIO modes (Require reboot)</source>
        <translation>GPIO-Modi (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>Pin 1</source>
        <translation>Pin 1</translation>
    </message>
    <message>
        <source>Pin 2</source>
        <translation>Pin 2</translation>
    </message>
    <message>
        <source>Pin 3</source>
        <translation>Pin 3</translation>
    </message>
    <message>
        <source>Pin 4</source>
        <translation>Pin 4</translation>
    </message>
    <message>
        <source>Pin 5</source>
        <translation>Pin 5</translation>
    </message>
    <message>
        <source>Pin 6</source>
        <translation>Pin 6</translation>
    </message>
    <message>
        <source>Pin 7</source>
        <translation>Pin 7</translation>
    </message>
    <message>
        <source>Pin 8</source>
        <translation>Pin 8</translation>
    </message>
    <message>
        <source>Encoder Z0</source>
        <translation>Encoder Z0</translation>
    </message>
    <message>
        <source>Encoder Z1</source>
        <translation>Encoder Z1</translation>
    </message>
    <message>
        <source>Extensions (Require reboot)</source>
        <translation>Erweiterungen (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>SPI mode</source>
        <translation>SPI-Modus</translation>
    </message>
    <message>
        <source>SPI recomendations</source>
        <translation>SPI-Empfehlungen</translation>
    </message>
    <message>
        <source>- SCK line at PIN 3</source>
        <translation>- SCK-Leitung an Pin 3</translation>
    </message>
    <message>
        <source>- MISO line at PIN 4</source>
        <translation>- MISO-Leitung an Pin 4</translation>
    </message>
    <message>
        <source>- CS line at PIN 5</source>
        <translation>- CS-Leitung an Pin 5</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Button 1</source>
        <translation>Taste 1</translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation>Taste 2</translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation>Taste 3</translation>
    </message>
    <message>
        <source>Button 4</source>
        <translation>Taste 4</translation>
    </message>
    <message>
        <source>Button 5</source>
        <translation>Taste 5</translation>
    </message>
    <message>
        <source>Button 6</source>
        <translation>Taste 6</translation>
    </message>
    <message>
        <source>Button 7</source>
        <translation>Taste 7</translation>
    </message>
    <message>
        <source>Button 8</source>
        <translation>Taste 8</translation>
    </message>
    <message>
        <source>Shift register 1</source>
        <translation>Schieberegister 1</translation>
    </message>
    <message>
        <source>Button 9</source>
        <translation>Taste 9</translation>
    </message>
    <message>
        <source>Button 10</source>
        <translation>Taste 10</translation>
    </message>
    <message>
        <source>Button 11</source>
        <translation>Taste 11</translation>
    </message>
    <message>
        <source>Button 12</source>
        <translation>Taste 12</translation>
    </message>
    <message>
        <source>Button 13</source>
        <translation>Taste 13</translation>
    </message>
    <message>
        <source>Button 14</source>
        <translation>Taste 14</translation>
    </message>
    <message>
        <source>Button 15</source>
        <translation>Taste 15</translation>
    </message>
    <message>
        <source>Button 16</source>
        <translation>Taste 16</translation>
    </message>
    <message>
        <source>Shift register 2</source>
        <translation>Schieberegister 2</translation>
    </message>
    <message>
        <source>Button 17</source>
        <translation>Taste 17</translation>
    </message>
    <message>
        <source>Button 18</source>
        <translation>Taste 18</translation>
    </message>
    <message>
        <source>Button 19</source>
        <translation>Taste 19</translation>
    </message>
    <message>
        <source>Button 20</source>
        <translation>Taste 20</translation>
    </message>
    <message>
        <source>Button 21</source>
        <translation>Taste 21</translation>
    </message>
    <message>
        <source>Button 22</source>
        <translation>Taste 22</translation>
    </message>
    <message>
        <source>Button 23</source>
        <translation>Taste 23</translation>
    </message>
    <message>
        <source>Button 24</source>
        <translation>Taste 24</translation>
    </message>
    <message>
        <source>Shift register 3</source>
        <translation>Schieberegister 3</translation>
    </message>
    <message>
        <source>Button 25</source>
        <translation>Taste 25</translation>
    </message>
    <message>
        <source>Button 26</source>
        <translation>Taste 26</translation>
    </message>
    <message>
        <source>Button 27</source>
        <translation>Taste 27</translation>
    </message>
    <message>
        <source>Button 28</source>
        <translation>Taste 28</translation>
    </message>
    <message>
        <source>Button 29</source>
        <translation>Taste 29</translation>
    </message>
    <message>
        <source>Button 30</source>
        <translation>Taste 30</translation>
    </message>
    <message>
        <source>Button 31</source>
        <translation>Taste 31</translation>
    </message>
    <message>
        <source>Button 32</source>
        <translation>Taste 32</translation>
    </message>
    <message>
        <source>Analog axes</source>
        <translation>Analogachsen</translation>
    </message>
    <message>
        <source>Lower dead zone</source>
        <translation>Untere Totzone</translation>
    </message>
    <message>
        <source>Upper dead zone</source>
        <translation>Obere Totzone</translation>
    </message>
    <message>
        <source>Smoothing(%)</source>
        <translation>Glättung (%)</translation>
    </message>
    <message>
        <source>Button low(%)</source>
        <translation>Taste unten (%)</translation>
    </message>
    <message>
        <source>Button high(%)</source>
        <translation>Taste oben (%)</translation>
    </message>
    <message>
        <source>Rx</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Ry</source>
        <translation>Ry</translation>
    </message>
    <message>
        <source>Rz</source>
        <translation>Rz</translation>
    </message>
    <message>
        <source>Switch to DFU mode</source>
        <translation>In den DFU-Modus wechseln</translation>
    </message>
    <message>
        <source>Reboot controller</source>
        <translation>Controller neu starten</translation>
    </message>
    <message>
        <source>Select compatible device (</source>
        <translation>Kompatibles Gerät wählen (</translation>
    </message>
    <message>
        <source> connected)</source>
        <translation> angeschlossen)</translation>
    </message>
    <message>
        <source>Latest version</source>
        <translation>Neueste Version</translation>
    </message>
    <message>
        <source>The effect settings were not applied to the controller.</source>
        <translation>Die Effekteinstellungen wurden nicht auf den Controller angewendet.</translation>
    </message>
    <message>
        <source>The effect settings were not saved to the controller's permanent memory.</source>
        <translation>Die Effekteinstellungen wurden nicht im Festspeicher des Controllers gesichert.</translation>
    </message>
    <message>
        <source>The hardware settings were not applied to the controller.</source>
        <translation>Die Hardwareeinstellungen wurden nicht auf den Controller angewendet.</translation>
    </message>
    <message>
        <source>The hardware settings were not saved to the controller's permanent memory.</source>
        <translation>Die Hardwareeinstellungen wurden nicht im Festspeicher des Controllers gesichert.</translation>
    </message>
    <message>
        <source>The controller was not rebooted.</source>
        <translation>Der Controller wurde nicht neu gestartet.</translation>
    </message>
    <message>
        <source>The controller was not switched to DFU mode.</source>
        <translation>Der Controller wurde nicht in den DFU-Modus geschaltet.</translation>
    </message>
    <message>
        <source>The effect settings were not read from the controller.</source>
        <translation>Die Effekteinstellungen wurden nicht vom Controller gelesen.</translation>
    </message>
    <message>
        <source>The hardware settings were not read from the controller.</source>
        <translation>Die Hardwareeinstellungen wurden nicht vom Controller gelesen.</translation>
    </message>
    <message>
        <source>The controller is not connected.</source>
        <translation>Der Controller ist nicht angeschlossen.</translation>
    </message>
    <message>
        <source>A USB transfer to the controller failed.</source>
        <translation>Eine USB-Übertragung zum Controller ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The controller was still busy when the wait ended.</source>
        <translation>Der Controller war am Ende der Wartezeit noch beschäftigt.</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Generic button</source>
        <translation>Allgemeine Taste</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>SPI CS</source>
        <translation>SPI CS</translation>
    </message>
    <message>
        <source>SPI SCK</source>
        <translation>SPI SCK</translation>
    </message>
    <message>
        <source>SPI MISO</source>
        <translation>SPI MISO</translation>
    </message>
    <message>
        <source>Enable effects switch</source>
        <translation>Schalter Effekte ein</translation>
    </message>
    <message>
        <source>Reset center button</source>
        <translation>Taste Mitte zurücksetzen</translation>
    </message>
    <message>
        <source>Reboot button</source>
        <translation>Taste Neustart</translation>
    </message>
    <message>
        <source>Braking PWM</source>
        <translation>Brems-PWM</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Invertiert</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Calibration start angle as the center</source>
        <translation>Startwinkel der Kalibrierung als Mitte</translation>
    </message>
    <message>
        <source>Automatic center of range search</source>
        <translation>Automatische Suche der Bereichsmitte</translation>
    </message>
</context>
</TS>
