object Host: TForm
  Width = 640
  Height = 480
  object Signup: TCVPage
    Left = 0
    Top = 0
    Width = 500
    Height = 200
    PageTitle = 'Sign up'
    object Entry: TCVForm
      Left = 10
      Top = 10
      Width = 480
      Height = 180
      FormName = 'signup'
      Action = '/cgi-bin/signup'
      object NameLabel: TCVString
        Left = 10
        Top = 10
        Width = 100
        Height = 25
        Text.Strings = (
          'Name')
      end
      object NameField: TCVTextInputField
        Left = 120
        Top = 10
        Width = 250
        Height = 25
        FieldName = 'name'
        Size = 30
      end
      object Send: TCVSubmitButton
        Left = 120
        Top = 50
        Width = 60
        Height = 20
        value = 'Sign up now'
      end
    end
  end
end
