object ProductWindow: TForm
  Width = 760
  Height = 620
  object ProductPage: TCVPage
    Left = 0
    Top = 0
    Width = 720
    Height = 580
    PageTitle = 'Lighthouse clock LX-2'
    Scripts.Strings = (
      '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">')
    BackGroundColor = clWhite
    LinkColor = clTeal
    VLinkColor = clNavy
    object NavigationBar: TCVImage
      Left = 10
      Top = 10
      Width = 700
      Height = 40
      ImagePath = 'images/navbar.png'
      Stretch = True
      object HomeArea: TCVImageMap
        Left = 1
        Top = 1
        Width = 140
        Height = 38
        Link = 'index.html'
        AltText = 'Home'
      end
      object ShopArea: TCVImageMap
        Left = 141
        Top = 1
        Width = 140
        Height = 38
        Link = 'shop.html'
        AltText = 'Shop'
      end
      object ContactArea: TCVImageMap
        Left = 281
        Top = 1
        Width = 140
        Height = 38
        Link = 'contact.html'
        AltText = 'Contact'
      end
    end
    object Frame: TCVPanel
      Left = 10
      Top = 60
      Width = 700
      Height = 510
      BackGroundColor = clNavy
      object Content: TCVPanel
        Left = 5
        Top = 5
        Width = 690
        Height = 500
        BackGroundColor = $00F4F0E8
        object Name: TCVString
          Left = 10
          Top = 10
          Width = 440
          Height = 40
          Text.Strings = (
            '<B>Lighthouse clock LX-2</B>')
          Font.PrimaryFont = 'Georgia'
          Font.SecondaryFonts = 'Times,serif'
          Font.Size = 5
          Font.Color = clNavy
        end
        object Blurb: TCVString
          Left = 10
          Top = 60
          Width = 440
          Height = 90
          Text.Strings = (
            'A wall clock with a turning beam of light: the applet on the'
            'right shows it at work. Solid oak, brass hands, a quiet'
            'movement that runs two years on one battery.')
          AutoLineBreak = True
        end
        object Demo: TCVJavaApplet
          Left = 470
          Top = 10
          Width = 200
          Height = 200
          BackGroundColor = clBlack
          Parameters.Strings = (
            'beam=yellow'
            'speed=6')
          Code = 'Lighthouse.class'
          CodeBase = 'applets/'
          InstanceName = 'lighthouse'
        end
        object Specs: TCVTable
          Left = 10
          Top = 230
          Width = 660
          Height = 180
          ColumnList = <
            item
              Header = 'Part'
              width = 210
              HeaderAlign = taLeft
              HeaderFont.Color = clWhite
              DataAlign = taLeft
            end
            item
              Header = 'Material'
              width = 230
              HeaderFont.Color = clWhite
              DataAlign = taLeft
            end
            item
              Header = 'Size'
              width = 200
              HeaderAlign = taRight
              HeaderFont.Color = clWhite
              DataAlign = taRight
            end>
          HeaderColor = clTeal
          ListColor1 = $00E8E0D0
          ListColor2 = clWhite
          Border = 1
          Padding = 2
          MaxRows = 10
        end
        object Order: TCVStandardComponent
          Left = 10
          Top = 430
          Width = 660
          Height = 50
          HTMLInside.Strings = (
            '<A HREF="shop.html#lx2"><B>Order now: 129 EUR</B></A>')
        end
      end
    end
  end
end
