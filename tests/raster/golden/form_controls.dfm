object Designer: TForm
  Width = 440
  Height = 250
  object Page1: TCVPage
    Left = 0
    Top = 0
    Width = 430
    Height = 240
    BackGroundColor = clWhite
    object Controls: TCVForm
      Left = 10
      Top = 10
      Width = 410
      Height = 220
      BackGroundColor = $00E8F4F8
      Action = '/send'
      object AgreeOn: TCVCheckBox
        Left = 10
        Top = 30
        Width = 20
        Height = 20
        FieldName = 'agree'
        Checked = True
      end
      object AgreeOff: TCVCheckBox
        Left = 40
        Top = 30
        Width = 20
        Height = 20
        FieldName = 'news'
      end
      object RadioOn: TCVRadioButton
        Left = 80
        Top = 30
        Width = 20
        Height = 20
        FieldName = 'speed'
        Checked = True
      end
      object RadioOff: TCVRadioButton
        Left = 110
        Top = 30
        Width = 20
        Height = 20
        FieldName = 'speed'
      end
      object Customer: TCVTextInputField
        Left = 150
        Top = 30
        Width = 120
        Height = 25
        FieldName = 'customer'
        Value = 'Ada Lovelace'
      end
      object Colour: TCVDropDownlist
        Left = 290
        Top = 30
        Width = 110
        Height = 25
        FieldName = 'colour'
        OptionValues.Strings = (
          'r=Red'
          'g=Green'
          'b=Blue')
        Selected = 2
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
          'Two lines of'
          'text, and a third'
          'that the box shows too')
      end
      object Sizes: TCVListBox
        Left = 290
        Top = 65
        Width = 110
        Height = 60
        FieldName = 'size'
        OptionValues.Strings = (
          'S=Small'
          'M=Medium'
          'L=Large')
      end
      object Send: TCVSubmitButton
        Left = 10
        Top = 150
        Width = 100
        Height = 25
        value = 'Send'
      end
    end
  end
end
