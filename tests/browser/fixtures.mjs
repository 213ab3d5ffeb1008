// Forms the browser tests start from, written as a user's files would be.

// A host window holding one large white page, room for every class side by side.
export const EMPTY_PAGE = `object Window: TForm
  Width = 1000
  Height = 700
  object Page: TCVPage
    Left = 0
    Top = 0
    Width = 980
    Height = 680
    BackGroundColor = clWhite
  end
end
`;

// A page with a heading, a form holding a label and a field, a panel, a data table and an
// image with one hot spot.
export const SMALL_FORM = `object Window: TForm
  Width = 800
  Height = 600
  object Page: TCVPage
    Left = 0
    Top = 0
    Width = 780
    Height = 580
    PageTitle = 'Caf'#233' menu'
    object Heading: TCVString
      Left = 10
      Top = 10
      Width = 300
      Height = 30
      Text.Strings = (
        'Today')
    end
    object Entry: TCVForm
      Left = 10
      Top = 60
      Width = 400
      Height = 200
      BackGroundColor = clSilver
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
        Width = 200
        Height = 25
        FieldName = 'name'
      end
    end
    object Side: TCVPanel
      Left = 440
      Top = 60
      Width = 300
      Height = 200
      BackGroundColor = clYellow
    end
    object Prices: TCVTable
      Left = 10
      Top = 300
      Width = 400
      Height = 200
    end
    object Photo: TCVImage
      Left = 440
      Top = 300
      Width = 200
      Height = 150
      object Spot: TCVImageMap
        Left = 10
        Top = 10
        Width = 50
        Height = 25
      end
    end
  end
end
`;
