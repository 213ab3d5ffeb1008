object MenuWindow: TForm
  Width = 560
  Height = 460
  object Menu: TCVPage
    Left = 0
    Top = 0
    Width = 520
    Height = 420
    PageTitle = 'Caf'#233' de la Gr'#226'ce '#150' menu'
    BackGroundColor = $00E6F5FD
    DefaultTextColor = $00102040
    Scripts.Strings = (
      '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">')
    object Heading: TCVString
      Left = 20
      Top = 15
      Width = 480
      Height = 45
      Text.Strings = (
        '<B>Caf'#233' de la Gr'#226'ce</B>')
      Font.PrimaryFont = 'Georgia'
      Font.SecondaryFonts = 'Times,serif'
      Font.Size = 6
      Font.Color = $00204080
    end
    object Starters: TCVString
      Left = 20
      Top = 75
      Width = 480
      Height = 110
      Text.Strings = (
        '<I>Entr'#233'es</I>'
        'P'#226't'#233' de campagne, cornichons'
        'Velout'#233' de potiron '#224' la cr'#232'me fra'#238'che'
        #171' Sp'#228'tzle '#187' gratin'#233's, Gruy'#232're')
      Font.Size = 3
      Font.Color = $00102040
      AutoLineBreak = True
    end
    object Mains: TCVString
      Left = 20
      Top = 195
      Width = 480
      Height = 110
      Text.Strings = (
        '<I>Plats</I>'
        'Boeuf bourguignon, pur'#233'e maison'
        'Paella a la marinera, alioli (se'#241'or Nu'#241'ez)'
        'Sm'#248'rrebr'#248'd med r'#248'dbede')
      Font.Size = 3
      Font.Color = $00102040
      AutoLineBreak = True
    end
    object Prices: TCVString
      Left = 20
      Top = 320
      Width = 480
      Height = 60
      Text.Strings = (
        'Menu du jour : 18,50 '#128' '#183' service compris '#169' 2024'
        'Ouvert du lundi au samedi, 12 h '#150' 14 h 30')
      Font.Size = 2
      Font.Color = clGray
      AutoLineBreak = True
    end
  end
end
