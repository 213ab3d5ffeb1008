object Designer: TForm
  Width = 620
  Height = 460
  object Page1: TCVPage
    Left = 10
    Top = 10
    Width = 600
    Height = 440
    PageTitle = 'Every kind'
    BackGroundColor = clWhite
    object Heading: TCVString
      Left = 10
      Top = 10
      Width = 300
      Height = 30
      Text.Strings = (
        '<B>Every kind of component</B>')
      Font.Size = 4
      Font.Color = clNavy
    end
    object Banner: TCVImage
      Left = 10
      Top = 50
      Width = 280
      Height = 60
      ImagePath = 'banner.gif'
      object HomeArea: TCVImageMap
        Left = 1
        Top = 1
        Width = 100
        Height = 58
        Link = 'index.html'
        AltText = 'Home'
      end
      object ShopArea: TCVImageMap
        Left = 101
        Top = 1
        Width = 100
        Height = 58
        Link = 'shop.html'
        AltText = 'Shop'
      end
    end
    object Clock: TCVJavaApplet
      Left = 300
      Top = 50
      Width = 140
      Height = 60
      Code = 'Clock.class'
    end
    object Raw: TCVStandardComponent
      Left = 450
      Top = 50
      Width = 140
      Height = 60
      HTMLBefore.Strings = (
        '<HR>')
    end
    object Prices: TCVTable
      Left = 10
      Top = 120
      Width = 280
      Height = 120
      ColumnList = <
        item
          Header = 'Dish'
          width = 180
          HeaderFont.Color = clWhite
          HeaderAlign = taLeft
        end
        item
          Header = 'Price'
          width = 98
          HeaderFont.Color = clWhite
          HeaderAlign = taRight
        end>
      MaxRows = 4
    end
    object Slot: TCVTemplate
      Left = 300
      Top = 120
      Width = 140
      Height = 120
    end
    object Aside: TCVPanel
      Left = 450
      Top = 120
      Width = 140
      Height = 120
      BackGroundColor = $00CCFFFF
      object Note: TCVString
        Left = 10
        Top = 30
        Width = 120
        Height = 40
        Text.Strings = (
          'In a panel')
        Font.Color = clMaroon
      end
    end
    object Order: TCVForm
      Left = 10
      Top = 250
      Width = 580
      Height = 180
      BackGroundColor = $00F0F0F0
      Action = '/order'
      object Customer: TCVTextInputField
        Left = 10
        Top = 30
        Width = 120
        Height = 25
        FieldName = 'customer'
        Value = 'Ada'
      end
      object Notes: TCVTextArea
        Left = 10
        Top = 65
        Width = 260
        Height = 70
        FieldName = 'notes'
        Columns = 30
        Rows = 4
        Value.Strings = (
          'First line'
          'Second line')
      end
      object Agree: TCVCheckBox
        Left = 140
        Top = 32
        Width = 20
        Height = 20
        FieldName = 'agree'
        Checked = True
      end
      object Express: TCVRadioButton
        Left = 170
        Top = 32
        Width = 20
        Height = 20
        FieldName = 'speed'
        Checked = True
      end
      object Colour: TCVDropDownlist
        Left = 290
        Top = 30
        Width = 120
        Height = 25
        FieldName = 'colour'
        OptionValues.Strings = (
          'r=Red'
          'g=Green'
          'b=Blue')
        Selected = 1
      end
      object Sizes: TCVListBox
        Left = 290
        Top = 65
        Width = 120
        Height = 60
        FieldName = 'size'
        OptionValues.Strings = (
          'S=Small'
          'M=Medium'
          'L=Large')
      end
      object Send: TCVSubmitButton
        Left = 430
        Top = 30
        Width = 100
        Height = 25
        value = 'Send'
      end
    end
  end
end
