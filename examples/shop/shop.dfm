object ShopWindow: TForm
  Width = 680
  Height = 760
  object ShopPage: TCVPage
    Left = 0
    Top = 0
    Width = 640
    Height = 720
    PageTitle = 'The Lantern Tea Shop'
    Scripts.Strings = (
      '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">')
    LinkColor = clNavy
    VLinkColor = clPurple
    object Heading: TCVString
      Left = 20
      Top = 10
      Width = 600
      Height = 40
      Text.Strings = (
        '<B>The Lantern Tea Shop</B>')
      Font.PrimaryFont = 'Georgia'
      Font.SecondaryFonts = 'Times,serif'
      Font.Size = 5
      Font.Color = clNavy
    end
    object Products: TCVTable
      Left = 20
      Top = 60
      Width = 600
      Height = 180
      HeaderColor = clNavy
      ListColor1 = $00EEF4F8
      ListColor2 = clWhite
      Padding = 3
      MaxRows = 20
      ColumnList = <
        item
          Header = 'Tea'
          width = 260
          HeaderAlign = taLeft
          DataAlign = taLeft
          HeaderFont.Color = clWhite
        end
        item
          Header = 'Price'
          width = 100
          HeaderAlign = taRight
          DataAlign = taRight
          HeaderFont.Color = clWhite
        end
        item
          Header = 'Origin'
          width = 240
          HeaderAlign = taLeft
          DataAlign = taLeft
          HeaderFont.Color = clWhite
        end>
    end
    object Order: TCVForm
      Left = 20
      Top = 260
      Width = 600
      Height = 330
      BackGroundColor = $00F0F0F0
      Method = Post
      Action = '/order'
      FormName = 'order'
      HiddenFields.Strings = (
        'shop=lantern')
      object CustomerLabel: TCVString
        Left = 10
        Top = 10
        Width = 120
        Height = 25
        Text.Strings = (
          'Your name')
      end
      object Customer: TCVTextInputField
        Left = 140
        Top = 10
        Width = 300
        Height = 25
        FieldName = 'customer'
        Size = 40
        MaxLength = 80
      end
      object TeaLabel: TCVString
        Left = 10
        Top = 45
        Width = 120
        Height = 25
        Text.Strings = (
          'Tea')
      end
      object Tea: TCVDropDownlist
        Left = 140
        Top = 45
        Width = 300
        Height = 25
        FieldName = 'tea'
      end
      object ExtrasLabel: TCVString
        Left = 10
        Top = 80
        Width = 120
        Height = 25
        Text.Strings = (
          'With')
      end
      object Extras: TCVListBox
        Left = 140
        Top = 80
        Width = 150
        Height = 75
        FieldName = 'extras'
        OptionValues.Strings = (
          'honey=Honey'
          'lemon=Lemon'
          'milk=Milk')
        Selected = -1
        ListSize = 3
        SelectMultiple = True
      end
      object GiftWrap: TCVCheckBox
        Left = 310
        Top = 80
        Width = 22
        Height = 22
        FieldName = 'giftwrap'
        Value = 'yes'
      end
      object GiftWrapLabel: TCVString
        Left = 335
        Top = 80
        Width = 150
        Height = 25
        Text.Strings = (
          'Gift wrapped')
      end
      object ByPost: TCVRadioButton
        Left = 310
        Top = 110
        Width = 22
        Height = 22
        FieldName = 'delivery'
        Checked = True
        Value = 'post'
      end
      object ByPostLabel: TCVString
        Left = 335
        Top = 110
        Width = 100
        Height = 25
        Text.Strings = (
          'By post')
      end
      object Collect: TCVRadioButton
        Left = 440
        Top = 110
        Width = 22
        Height = 22
        FieldName = 'delivery'
        Value = 'collect'
      end
      object CollectLabel: TCVString
        Left = 465
        Top = 110
        Width = 120
        Height = 25
        Text.Strings = (
          'Collect it')
      end
      object NotesLabel: TCVString
        Left = 10
        Top = 170
        Width = 120
        Height = 25
        Text.Strings = (
          'Notes')
      end
      object Notes: TCVTextArea
        Left = 140
        Top = 170
        Width = 420
        Height = 110
        FieldName = 'notes'
        Columns = 48
        Rows = 5
      end
      object Send: TCVSubmitButton
        Left = 440
        Top = 290
        Width = 120
        Height = 30
        value = 'Order'
      end
    end
    object Received: TCVString
      Left = 20
      Top = 610
      Width = 600
      Height = 100
      AutoLineBreak = True
    end
  end
end
